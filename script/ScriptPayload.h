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
// sealed against every change before the file is passed on, and read where
// the receiver maps it. A large result so costs about two copies of its
// bytes, whatever the socket would carry.

// A new memory file for a payload (close-on-exec, sealable); -1 with errno.
int newPayloadFile();
// Seals fd against writes, growth, shrinking and further seals.
bool sealPayload(int fd);

// Writes a payload from the start of its file. A failed write is final: put
// does nothing once one failed, and finish says so (errno kept).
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

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

// Reads a payload in memory. Reading past its end is final: every later
// read fails too.
class PayloadReader {
public:
    PayloadReader(const char* data, std::size_t size) : data_(data), size_(size) {}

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
    std::size_t left() const { return size_ - at_; }

private:
    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// A sealed payload file of a given size, mapped read-only; the mapping ends
// with the object. Empty when the file is not sealed against change, is not
// of that size or cannot be mapped (why() says which).
class MappedPayload {
public:
    MappedPayload(int fd, std::uint64_t size);
    ~MappedPayload();
    MappedPayload(const MappedPayload&) = delete;
    MappedPayload& operator=(const MappedPayload&) = delete;

    bool mapped() const { return mapped_; }
    const char* data() const { return static_cast<const char*>(data_); }
    std::size_t size() const { return size_; }
    const char* why() const { return why_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    const char* why_ = "";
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
