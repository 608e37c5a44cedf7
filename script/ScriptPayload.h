#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/ScriptWork.h"

struct Section;
struct oneRegion;
struct onePoint;

// The bytes of a request or a reply between the library and a script
// worker: values in the machine's own layout, counted texts and point lists
// (8-byte aligned), written into a memory file (memfd) through a buffer,
// the file passed over the socket, and read from it by the receiver through
// a buffer, which its points leave in pieces. A large result so costs about two copies
// of its bytes, whatever the socket would carry, and the receiver holds no
// more of it than its own copy. The reader reads each byte once and checks
// what it read against its budgets, so a writer that changes the file
// meanwhile spoils only its own reply; the process of a worker's runs keeps
// its reply's file from one run to the next, whose pages it then has.

// A new memory file for a payload (close-on-exec); -1 with errno.
int newPayloadFile();
// Whether fd is a memory file that holds at least size bytes: one that
// memfd_create made, never a file of a tmpfs such as /dev/shm.
bool payloadFile(int fd, std::uint64_t size);

// Writes a payload from the start of its file, over what it held; long
// spans go to it straight. A failed write is final: put does nothing once
// one failed, and finish says so (errno kept).
class PayloadWriter {
public:
    explicit PayloadWriter(int fd);
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;

    void put(const void* data, std::size_t n);
    template <class T>
    void putValue(const T& value)
    {
        put(&value, sizeof value);
    }
    // A length, then the bytes.
    void putText(const char* data, std::size_t n);
    // Pads to a multiple of 8 bytes.
    void align();
    // Writes what is buffered; false when any write failed.
    bool finish();
    std::uint64_t size() const { return written_ + used_; }

private:
    void drain();
    void send(const char* data, std::size_t n);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

// Reads the size bytes of a payload file from its start. Reading past its
// end, or a failed read, is final: every later read fails too.
class PayloadReader {
public:
    PayloadReader(int fd, std::uint64_t size);
    PayloadReader(const PayloadReader&) = delete;
    PayloadReader& operator=(const PayloadReader&) = delete;

    bool get(void* to, std::size_t n);
    template <class T>
    bool getValue(T& value)
    {
        return get(&value, sizeof value);
    }
    // A text of at most most bytes; a longer one is a failure.
    bool getText(std::string& text, std::size_t most);
    bool align();
    bool ok() const { return ok_; }
    void refuse() { ok_ = false; }
    std::uint64_t left() const { return size_ - at_; }

private:
    bool read(char* to, std::uint64_t from, std::size_t n);

    int fd_;
    std::uint64_t size_;
    std::uint64_t at_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t bufferAt_ = 0;
    std::size_t buffered_ = 0;
    bool ok_ = true;
};

namespace ScriptProtocol {

// What a request asks for besides the run.
constexpr unsigned char resultOnFailure = 1; // the result also when the run fails
constexpr unsigned char setPointsOnly = 2;   // of each region its set points only

// Where the regions of a result go as they are read: each region's record
// without its points, then its points in pieces.
class RegionSink {
public:
    virtual ~RegionSink() = default;
    virtual void region(int group, oneRegion&& head, std::size_t points) = 0;
    virtual void points(const onePoint* points, std::size_t count) = 0;
};

// Reads the four groups into a Section.
class SectionSink : public RegionSink {
public:
    explicit SectionSink(Section& section) : section_(section) {}
    void region(int group, oneRegion&& head, std::size_t points) override;
    void points(const onePoint* points, std::size_t count) override;

private:
    Section& section_;
    std::vector<onePoint>* current_ = nullptr;
};

// Writes a Section, with setOnly each region with its set points only.
void writeSection(PayloadWriter& out, const Section& section, bool setOnly = false);
// The bytes writeSection writes for section, at most.
std::uint64_t sectionPayloadBytes(const Section& section);
// Reads a Section into sink; budget is the most bytes its records, points
// and texts may take, and what they took is subtracted from it. False when
// the payload ends early or the budget would be exceeded.
bool readSection(PayloadReader& in, RegionSink& sink, std::size_t& budget);

} // namespace ScriptProtocol
