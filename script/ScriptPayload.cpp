/*
 * Puts the bytes of a request or reply into a memory file and takes them back out, including a
 * whole Section with its regions and points. PayloadWriter and PayloadReader gather small accesses
 * in a buffer and remember a failure, so that a run of puts can be checked once, in finish.
 * writeSection and readSection must agree field by field, alignment included, since the format
 * carries no tags. Reading charges what it builds to the caller's budget and hands each region,
 * then its points, to a RegionSink.
 */
#include "script/ScriptPayload.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "script/ScriptRecords.h"

namespace {

constexpr std::size_t bufferBytes = std::size_t(256) << 10;
// Points read at a time.
constexpr std::size_t pointBatch = 4096;

// Bytes from at to the next multiple of 8: 13 gives 8 - 5 = 3, and the outer remainder turns the 8
// of an aligned 16 into 0.
std::size_t padding(std::uint64_t at)
{
    return static_cast<std::size_t>((8 - at % 8) % 8);
}

// The device of every memory file: the kernel keeps them on one mount of
// its own, which no path reaches, while a tmpfs file (on /dev/shm, say),
// which takes seals too, lies on its mount's device. Learnt from the first
// memory file this process makes; 0 (a number no device has) until then.
std::atomic<dev_t> memoryDevice{0};

} // namespace

int newPayloadFile()
{
    const int fd = memfd_create("spancore-script", MFD_CLOEXEC);
    struct stat st {};
    // Relaxed order is enough, as threads that race here store the same number. If fstat fails,
    // the file is still returned and the device stays unknown.
    if (fd >= 0 && memoryDevice.load(std::memory_order_relaxed) == 0 && fstat(fd, &st) == 0)
        memoryDevice.store(st.st_dev, std::memory_order_relaxed);
    return fd;
}

bool payloadFile(int fd, std::uint64_t size)
{
    // Making a file is what teaches the device number, so a probe is made and closed; if that
    // fails, device stays 0 and the file is refused.
    if (memoryDevice.load(std::memory_order_relaxed) == 0) {
        const int probe = newPayloadFile();
        if (probe >= 0)
            close(probe);
    }
    const dev_t device = memoryDevice.load(std::memory_order_relaxed);
    struct stat st {};
    // F_GET_SEALS fails on files that cannot take seals. The file may be longer than size; a
    // shorter one is refused here rather than ending a read midway.
    return fcntl(fd, F_GET_SEALS) >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && device != 0 &&
           st.st_dev == device && st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) >= size;
}

PayloadWriter::PayloadWriter(int fd) : fd_(fd), buffer_(new char[bufferBytes]) {}

// Writes at written_ without moving it, which is left to drain and put. Short writes go on with
// the rest; a result of 0 counts as failure, so the loop cannot spin.
void PayloadWriter::send(const char* data, std::size_t n)
{
    std::uint64_t at = written_;
    while (n > 0 && !failed_) {
        const ssize_t sent = pwrite(fd_, data, n, static_cast<off_t>(at));
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0) {
            failed_ = true;
            break;
        }
        data += sent;
        at += static_cast<std::uint64_t>(sent);
        n -= static_cast<std::size_t>(sent);
    }
}

void PayloadWriter::drain()
{
    send(buffer_.get(), used_);
    // Advances even after a failed send, so that later offsets stay as they would have been;
    // failed_ carries the failure to finish.
    written_ += used_;
    used_ = 0;
}

void PayloadWriter::put(const void* data, std::size_t n)
{
    // An empty vector may give a null pointer, which memcpy must not get.
    if (n == 0)
        return;
    const char* bytes = static_cast<const char*>(data);
    // What is buffered goes out first, or the large block would land at the offset those bytes
    // belong to.
    if (n >= bufferBytes) {
        drain();
        send(bytes, n);
        written_ += n;
        return;
    }
    if (n > bufferBytes - used_)
        drain();
    std::memcpy(buffer_.get() + used_, bytes, n);
    used_ += n;
}

void PayloadWriter::putText(const char* data, std::size_t n)
{
    const std::uint64_t length = n;
    putValue(length);
    put(data, n);
}

void PayloadWriter::align()
{
    static const char zeros[8] = {};
    put(zeros, padding(size()));
}

bool PayloadWriter::finish()
{
    drain();
    return !failed_;
}

PayloadReader::PayloadReader(int fd, std::uint64_t size) : fd_(fd), size_(size), buffer_(new char[bufferBytes]) {}

bool PayloadReader::read(char* to, std::uint64_t from, std::size_t n)
{
    while (n > 0) {
        const ssize_t got = pread(fd_, to, n, static_cast<off_t>(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        to += got;
        from += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool PayloadReader::get(void* data, std::size_t n)
{
    // Subtracting avoids the overflow at_ + n could have, and works because at_ never passes
    // size_. Once ok_ is false, later gets fail too.
    if (!ok_ || n > size_ - at_) {
        ok_ = false;
        return false;
    }
    char* to = static_cast<char*>(data);
    while (n > 0) {
        // Uses up the buffer before the file is read: with 100 bytes left in it, a get of 300000
        // copies those 100 and reads the other 299900 straight into the caller's memory.
        if (at_ >= bufferAt_ && at_ < bufferAt_ + buffered_) {
            const std::size_t offset = static_cast<std::size_t>(at_ - bufferAt_);
            const std::size_t take = std::min(n, buffered_ - offset);
            std::memcpy(to, buffer_.get() + offset, take);
            to += take;
            at_ += take;
            n -= take;
            continue;
        }
        if (n >= bufferBytes) {
            ok_ = read(to, at_, n);
            at_ += n;
            return ok_;
        }
        bufferAt_ = at_;
        buffered_ = static_cast<std::size_t>(std::min<std::uint64_t>(bufferBytes, size_ - at_));
        if (!read(buffer_.get(), bufferAt_, buffered_)) {
            buffered_ = 0;
            ok_ = false;
            return false;
        }
    }
    return true;
}

bool PayloadReader::getText(std::string& text, std::size_t most)
{
    std::uint64_t length = 0;
    if (!getValue(length))
        return false;
    // Checked before resize, so that a wrong length cannot ask for memory beyond most or beyond
    // the payload.
    if (length > most || length > size_ - at_) {
        ok_ = false;
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    return get(text.data(), text.size());
}

bool PayloadReader::align()
{
    const std::size_t skip = padding(at_);
    if (!ok_ || skip > size_ - at_) {
        ok_ = false;
        return false;
    }
    at_ += skip;
    return true;
}

namespace ScriptProtocol {

void SectionSink::region(int group, oneRegion&& head, std::size_t points)
{
    std::vector<oneRegion>* groups[] = {&section_.S0, &section_.S1, &section_.S2, &section_.S3};
    std::vector<oneRegion>& list = *groups[group];
    list.push_back(std::move(head));
    // Points into the list, where the next push_back may move the regions; it is set anew with
    // each region, so points must follow the region they belong to.
    current_ = &list.back().vecPoint;
    current_->reserve(points);
}

void SectionSink::points(const onePoint* points, std::size_t count)
{
    current_->insert(current_->end(), points, points + count);
}

namespace {

void writeRegion(PayloadWriter& out, const oneRegion& r, bool setOnly)
{
    const unsigned char solid = r.bSolid ? 1 : 0;
    out.putValue(solid);
    out.putValue(r.dNum);
    out.putText(r.strRegion.data(), r.strRegion.size());
    out.putText(r.strMaterial.data(), r.strMaterial.size());
    std::uint64_t count = r.vecPoint.size();
    if (setOnly) {
        count = 0;
        for (const onePoint& p : r.vecPoint)
            count += unsetPoint(p) ? 0 : 1;
    }
    out.putValue(count);
    out.align();
    if (!setOnly) {
        out.put(r.vecPoint.data(), r.vecPoint.size() * sizeof(onePoint));
        return;
    }
    for (const onePoint& p : r.vecPoint)
        if (!unsetPoint(p))
            out.putValue(p);
}

// Takes n bytes from budget; false when it holds fewer.
bool spend(std::size_t& budget, std::size_t n)
{
    if (n > budget)
        return false;
    budget -= n;
    return true;
}

bool readRegion(PayloadReader& in, int group, RegionSink& sink, std::size_t& budget)
{
    oneRegion head;
    head.strMaterial.clear();
    unsigned char solid = 0;
    std::uint64_t count = 0;
    if (!spend(budget, sizeof(oneRegion)) || !in.getValue(solid) || !in.getValue(head.dNum) ||
        !in.getText(head.strRegion, budget) || !spend(budget, head.strRegion.size()) ||
        !in.getText(head.strMaterial, budget) || !spend(budget, head.strMaterial.size()) ||
        !in.getValue(count) || !in.align())
        return false;
    // Dividing instead of multiplying keeps a huge count from overflowing; past this test the
    // product fits the budget.
    if (solid > 1 || count > budget / sizeof(onePoint) || count > in.left() / sizeof(onePoint))
        return false;
    budget -= static_cast<std::size_t>(count) * sizeof(onePoint);
    head.bSolid = solid != 0;
    // From here the sink holds the region, so if its points then fail to arrive, the sink is left
    // with an incomplete one when false is returned.
    sink.region(group, std::move(head), static_cast<std::size_t>(count));
    // Made once for the thread: a point's record starts unset, so an array of
    // them in each call would be written whole for every region, points or
    // none.
    thread_local std::vector<onePoint> batch(pointBatch);
    for (std::uint64_t left = count; left > 0;) {
        const std::size_t n = left < pointBatch ? static_cast<std::size_t>(left) : pointBatch;
        if (!in.get(batch.data(), n * sizeof(onePoint)))
            return false;
        sink.points(batch.data(), n);
        left -= n;
    }
    return true;
}

} // namespace

void writeSection(PayloadWriter& out, const Section& section, bool setOnly)
{
    for (const auto* group : {&section.S0, &section.S1, &section.S2, &section.S3}) {
        const std::uint64_t count = group->size();
        out.putValue(count);
        for (const oneRegion& r : *group)
            writeRegion(out, r, setOnly);
    }
}

// An upper bound: padding is taken at its most, 7, and unset points are counted though setOnly
// leaves them out. An empty section gives 4 * 8 = 32.
std::uint64_t sectionPayloadBytes(const Section& section)
{
    // A region's fixed fields, its two text lengths, its count and padding.
    constexpr std::uint64_t regionBytes = 1 + 8 + 8 + 8 + 8 + 7;
    std::uint64_t bytes = 0;
    for (const auto* group : {&section.S0, &section.S1, &section.S2, &section.S3}) {
        bytes += 8;
        for (const oneRegion& r : *group)
            bytes += regionBytes + r.strRegion.size() + r.strMaterial.size() + r.vecPoint.size() * sizeof(onePoint);
    }
    return bytes;
}

bool readSection(PayloadReader& in, RegionSink& sink, std::size_t& budget)
{
    for (int group = 0; group < 4; ++group) {
        std::uint64_t count = 0;
        if (!in.getValue(count))
            return false;
        // One budget serves all four groups, and each region costs at least its own record, so a
        // larger count could not succeed.
        if (count > budget / sizeof(oneRegion)) {
            in.refuse();
            return false;
        }
        for (std::uint64_t k = 0; k < count; ++k)
            if (!readRegion(in, group, sink, budget)) {
                in.refuse();
                return false;
            }
    }
    return true;
}

} // namespace ScriptProtocol
