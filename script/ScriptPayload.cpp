#include "script/ScriptPayload.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "script/ScriptRecords.h"

namespace {

constexpr std::size_t bufferBytes = std::size_t(1) << 20;
// Points read at a time.
constexpr std::size_t pointBatch = 4096;
constexpr unsigned requiredSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

std::size_t padding(std::uint64_t at)
{
    return static_cast<std::size_t>((8 - at % 8) % 8);
}

} // namespace

int newPayloadFile()
{
    return memfd_create("spancore-script", MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

bool sealPayload(int fd)
{
    return fcntl(fd, F_ADD_SEALS, requiredSeals) == 0;
}

PayloadWriter::PayloadWriter(int fd) : fd_(fd), buffer_(new char[bufferBytes]) {}

void PayloadWriter::drain()
{
    const char* from = buffer_.get();
    std::size_t left = used_;
    while (left > 0 && !failed_) {
        const ssize_t n = write(fd_, from, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        from += n;
        left -= static_cast<std::size_t>(n);
    }
    written_ += used_;
    used_ = 0;
}

void PayloadWriter::put(const void* data, std::size_t n)
{
    const char* bytes = static_cast<const char*>(data);
    while (n > 0 && !failed_) {
        if (used_ == bufferBytes)
            drain();
        const std::size_t take = n < bufferBytes - used_ ? n : bufferBytes - used_;
        std::memcpy(buffer_.get() + used_, bytes, take);
        used_ += take;
        bytes += take;
        n -= take;
    }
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

bool PayloadReader::get(void* to, std::size_t n)
{
    if (!ok_ || n > size_ - at_) {
        ok_ = false;
        return false;
    }
    std::memcpy(to, data_ + at_, n);
    at_ += n;
    return true;
}

bool PayloadReader::getText(std::string& text, std::size_t most)
{
    std::uint64_t length = 0;
    if (!getValue(length))
        return false;
    if (length > most || length > size_ - at_) {
        ok_ = false;
        return false;
    }
    text.assign(data_ + at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return true;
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

MappedPayload::MappedPayload(int fd, std::uint64_t size)
{
    const int seals = fcntl(fd, F_GET_SEALS);
    struct stat st {};
    if (seals < 0 || (static_cast<unsigned>(seals) & requiredSeals) != requiredSeals) {
        why_ = "the reply's file is not sealed";
        return;
    }
    if (fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) != size ||
        size > SIZE_MAX) {
        why_ = "the reply's file is not of the size announced";
        return;
    }
    size_ = static_cast<std::size_t>(size);
    mapped_ = true;
    if (size_ == 0)
        return;
    // Populated at once: one walk of the pages, not a fault for each.
    data_ = mmap(nullptr, size_, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (data_ == MAP_FAILED) {
        data_ = nullptr;
        size_ = 0;
        mapped_ = false;
        why_ = "the reply's file cannot be mapped";
    }
}

MappedPayload::~MappedPayload()
{
    if (data_)
        munmap(data_, size_);
}

namespace ScriptProtocol {

void SectionSink::region(int group, oneRegion&& head, std::size_t points)
{
    std::vector<oneRegion>* groups[] = {&section_.S0, &section_.S1, &section_.S2, &section_.S3};
    std::vector<oneRegion>& list = *groups[group];
    list.push_back(std::move(head));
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
    if (solid > 1 || count > budget / sizeof(onePoint) || count > in.left() / sizeof(onePoint))
        return false;
    budget -= static_cast<std::size_t>(count) * sizeof(onePoint);
    head.bSolid = solid != 0;
    sink.region(group, std::move(head), static_cast<std::size_t>(count));
    onePoint batch[pointBatch];
    for (std::uint64_t left = count; left > 0;) {
        const std::size_t n = left < pointBatch ? static_cast<std::size_t>(left) : pointBatch;
        if (!in.get(batch, n * sizeof(onePoint)))
            return false;
        sink.points(batch, n);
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
