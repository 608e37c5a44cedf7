// Spancore's benchmark: builds grillage models the way the desktop tool
// does, at about 1,000, 10,000 and 100,000 nodes, and prints each cost as a
// ratio against the raw floor measured in the same run, and the work of a
// build per node, which no machine changes. Not a test: run it with
// tools/bench on a quiet machine.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <iconv.h>
#include <malloc.h>
#include <memory>
#include <linux/perf_event.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonFile.h"
#include "core/Text.h"
#include "core/Utf8.h"
#include "structure/BoundarySupport.h"
#include "structure/BridgeModel.h"
#include "structure/MaterialDefine.h"
#include "core/tests/ProcessStatus.h"

using namespace Spanwork;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Counts the allocations of the program and of the library while counting
// is on: malloc, calloc and realloc are replaced by counting forwarders to
// the C library's own (operator new allocates through malloc). Sanitizers
// replace them themselves, so there nothing is counted.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SPANWORK_COUNTS_ALLOCATIONS 0
#else
#define SPANWORK_COUNTS_ALLOCATIONS 1
#endif

namespace {

struct Allocations {
    bool on = false;
    std::uint64_t calls = 0;
    std::uint64_t bytes = 0;

    void add(std::size_t n)
    {
        if (on) {
            ++calls;
            bytes += n;
        }
    }
};

Allocations allocations;

} // namespace

#if SPANWORK_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept
{
    allocations.add(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    allocations.add(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept
{
    allocations.add(size);
    return __libc_realloc(p, size);
}
}
#endif

namespace {

const double spanLength = 30.0;

// The grillage model of S girders over S spans of 30 m, as the desktop tool
// builds it, with its bearings and materials.
struct Grillage {
    BridgeModel model;
    std::vector<BoundarySupport> bearings;
    std::vector<MaterialDefine> materials;
    std::size_t nodes = 0;
};

json toDocument(const Grillage& g)
{
    json j;
    j["model"] = g.model;
    j["bearings"] = g.bearings;
    j["materials"] = g.materials;
    return j;
}

void fromDocument(const json& j, Grillage& g)
{
    from_json(j.at("model"), g.model);
    g.bearings = j.at("bearings").get<std::vector<BoundarySupport>>();
    g.materials = j.at("materials").get<std::vector<MaterialDefine>>();
}

// The file read, the model filled and the tree released, as
// KQ4Project::readJson does.
void loadGrillage(const std::string& path, Grillage& g)
{
    json document = readJsonFile(path);
    fromDocument(document, g);
    releaseJson(document);
}

std::string utf8Name(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

void buildGrillage(int s, Grillage& g)
{
    const double total = spanLength * s;
    g.materials.emplace_back(u8"C50混凝土", u8"混凝土", u8"JTG3362-2018");
    g.materials.emplace_back(u8"钢绞线", u8"预应力", u8"JTG3362-2018");
    for (int girder = 0; girder < s; ++girder) {
        const double y = 2.4 * girder;
        ControlPolyLine* line = g.model.addControlLine2D(utf8Name(u8"主梁轴线", girder), u8"平面工作面");
        for (int k = 0; k <= s; ++k)
            line->addPoint(spanLength * k, y);
        const std::string name = utf8Name(u8"主梁", girder + 1);
        BeamGJ* beam = g.model.addBeamByLine(name, *line, "0", "L");
        beam->setSection("1", "L", u8"T梁跨中");
        beam->setBaseData(u8"钢筋砼梁", u8"常规空间砼主梁");
        beam->densify(1.0);
        for (int k = 0; k <= s; ++k) {
            const double at = std::min(std::max(spanLength * k, 0.6), total - 0.6);
            Node* support = beam->addSpecNode(at, "D" + std::to_string(k));
            if (support)
                support->bSpanLine = true;
            if (k < s) {
                beam->addSpecNode(spanLength * k + 1.56, "T" + std::to_string(2 * k + 1));
                beam->addSpecNode(spanLength * (k + 1) - 1.56, "T" + std::to_string(2 * k + 2));
            }
        }
        // 2S-1 blocks: each span, then each joint over a pier.
        beam->setConstruction("L", "T2", "S0");
        for (int k = 1; k < s; ++k) {
            beam->setConstruction("T" + std::to_string(2 * k - 1), "T" + std::to_string(2 * k + 2),
                                  "S" + std::to_string(k));
            beam->setConstruction("T" + std::to_string(2 * k), "T" + std::to_string(2 * k + 1),
                                  "J" + std::to_string(k));
        }
        for (int k = 0; k <= s; ++k) {
            BoundarySupport bearing(utf8Name(u8"支座", girder * (s + 1) + k));
            bearing.setNode(name, "D" + std::to_string(k));
            bearing.setHingedSupport();
            g.bearings.push_back(std::move(bearing));
        }
        g.nodes += beam->nodesInGJ.size();
    }
    // Diaphragms across the girders over every support.
    for (int k = 0; k <= s && s > 1; ++k) {
        ControlPolyLine* line = g.model.addControlLine2D(utf8Name(u8"横梁轴线", k), u8"平面工作面");
        line->addPoint(spanLength * k, 0);
        line->addPoint(spanLength * k, 2.4 * (s - 1));
        BeamGJ* diaphragm = g.model.addBeamByLine(utf8Name(u8"横梁", k), *line, "0", "L");
        diaphragm->densify(0.6);
        diaphragm->setSection("1", "L", u8"端横梁");
        g.nodes += diaphragm->nodesInGJ.size();
    }
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of a few runs: the quietest figure is the closest to the cost.
double bestMs(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        f();
        best = std::min(best, msSince(start));
    }
    return best;
}

// The best of each, run in turn: a ratio of two costs measured in the same
// stretch of time, so that a noisy neighbour slows both alike. Before each
// run, untimed, the written files are flushed to the disk, so that no run
// pays for the pages an earlier one left to write.
std::vector<double> bestOfEach(int runs, const std::vector<std::function<void()>>& fs)
{
    std::vector<double> best(fs.size(), 1e300);
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < fs.size(); ++k) {
            sync();
            best[k] = std::min(best[k], bestMs(1, fs[k]));
        }
    }
    return best;
}

std::string crlfText(const json& document)
{
    std::string out;
    for (const char c : document.dump(4)) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    out += "\r\n";
    return out;
}

void resetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

// Runs f in a child process and returns what it writes to the pipe (a few numbers).
std::vector<double> inChild(const std::function<std::vector<double>()>& f)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::vector<double> values = f();
        const ssize_t n = write(fds[1], values.data(), values.size() * sizeof(double));
        _exit(n < 0 ? 1 : 0);
    }
    close(fds[1]);
    std::vector<double> values(8, 0.0);
    const ssize_t n = read(fds[0], values.data(), values.size() * sizeof(double));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    values.resize(n > 0 ? static_cast<std::size_t>(n) / sizeof(double) : 0);
    return values;
}

// Counts the user-space instructions of this process, where the kernel and
// the machine let it (a virtual machine may offer no hardware counters).
class InstructionCounter {
public:
    InstructionCounter()
    {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_HARDWARE;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd_ < 0)
            why_ = std::string("perf_event_open: ") + std::strerror(errno);
    }
    ~InstructionCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool available() const { return fd_ >= 0; }
    const std::string& whyNot() const { return why_; }

    void start()
    {
        ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }

    // The count since start, or -1 when it cannot be read.
    double stop()
    {
        ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        std::uint64_t count = 0;
        return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) ? static_cast<double>(count)
                                                                                      : -1.0;
    }

private:
    int fd_ = -1;
    std::string why_;
};

struct SizeResult {
    int s = 0;
    std::size_t nodes = 0;
    double coldBuildMs = 0, hotBuildMs = 0, freshBuildMs = 0, floorMs = 0;
    // The work of one build, the same on every machine: allocations, bytes
    // allocated and user-space instructions (-1 where not counted).
    double allocationCalls = -1, allocatedBytes = -1, instructions = -1;
    double toJsonDumpRatio = 0, saveRatio = 0, loadRatio = 0;
    double saveMs = 0, saveFloorMs = 0, floorDumpMs = 0, floorWriteMs = 0, loadMs = 0, parseMs = 0;
    double megabytes = 0;
};

// Reads a buffer larger than the last-level cache, so that nothing the
// next build touches is left in any cache.
class CacheFlusher {
public:
    CacheFlusher()
    {
        const long reported = sysconf(_SC_LEVEL3_CACHE_SIZE);
        const std::size_t lastLevel = reported > 0 ? static_cast<std::size_t>(reported) : std::size_t(32) << 20;
        buffer_.assign(std::max(std::size_t(64) << 20, 2 * lastLevel), 1);
    }

    void flush()
    {
        std::size_t sum = 0;
        const volatile char* data = buffer_.data();
        for (std::size_t i = 0; i < buffer_.size(); i += 64)
            sum += static_cast<std::size_t>(data[i]);
        sink_ = sink_ + sum;
    }

private:
    std::vector<char> buffer_;
    volatile std::size_t sink_ = 0;
};

// The least memory work a build does with Node's layout: each node made
// once in its girder's list and moved once, as the sort moves it. As large
// as Node and with as many texts (short ones, as most of Node's are).
struct FloorNode {
    int64_t number = 0;
    std::string texts[14];
    char rest[sizeof(Node) - sizeof(int64_t) - 14 * sizeof(std::string)] = {};
};
static_assert(sizeof(FloorNode) == sizeof(Node), "the floor's node is as large as Node");

void buildFloor(std::size_t lists, std::size_t perList, std::vector<std::vector<FloorNode>>& out)
{
    for (std::size_t l = 0; l < lists; ++l) {
        std::vector<FloorNode>& nodes = out.emplace_back();
        nodes.reserve(perList + 1);
        for (std::size_t i = 0; i < perList; ++i)
            nodes.emplace_back().number = static_cast<int64_t>(i);
        nodes.emplace_back();
        for (std::size_t i = nodes.size(); i-- > 1;) {
            FloorNode& to = nodes[i];
            FloorNode& from = nodes[i - 1];
            to.number = from.number;
            for (std::size_t t = 0; t < 14; ++t)
                to.texts[t] = std::move(from.texts[t]);
        }
    }
}

// Cold builds vary most from run to run, so they are repeated more.
int coldRunsFor(int runs) { return std::max(runs, 15); }

// Build time at one size, three ways, each the best of a few builds in a
// child process:
// - cold (the target's figure): every build starts with none of its memory
//   in a cache and takes memory the process already holds (freed memory is
//   kept, never handed back), so every size starts from the same state;
// - hot: builds repeated back to back, which keeps a small model in the
//   per-core cache (about 1,000 nodes fit), so the small size gains most;
// - fresh: built once in a fresh process, paying for the kernel's fresh
//   pages, whose cost on this virtual machine varies from run to run.
void measureBuild(SizeResult& r, int runs)
{
    const int s = r.s;
    const int coldRuns = coldRunsFor(runs);
    const std::vector<double> cold = inChild([&] {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        CacheFlusher flusher;
        std::size_t nodes = 0;
        double ms = 1e300;
        for (int i = 0; i <= coldRuns; ++i) {
            auto g = std::make_unique<Grillage>();
            flusher.flush();
            const Clock::time_point start = Clock::now();
            buildGrillage(s, *g);
            // The first build only brings the memory into the process.
            if (i > 0)
                ms = std::min(ms, msSince(start));
            nodes = g->nodes;
        }
        double floorMs = 1e300;
        for (int i = 0; i <= coldRuns; ++i) {
            std::vector<std::vector<FloorNode>> lists;
            lists.reserve(static_cast<std::size_t>(s) + 1);
            flusher.flush();
            const Clock::time_point start = Clock::now();
            buildFloor(static_cast<std::size_t>(s) + 1, nodes / (static_cast<std::size_t>(s) + 1), lists);
            if (i > 0)
                floorMs = std::min(floorMs, msSince(start));
        }
        return std::vector<double>{ms, static_cast<double>(nodes), floorMs};
    });
    if (cold.size() == 3) {
        r.coldBuildMs = cold[0];
        r.nodes = static_cast<std::size_t>(cold[1]);
        r.floorMs = cold[2];
    }
    // Small builds are short, so they are repeated more often.
    const int hotRuns = std::max(runs, runs * 2000 / (s * s));
    const std::vector<double> hot = inChild([&] {
        double ms = 1e300;
        for (int i = 0; i < hotRuns; ++i) {
            // Only the building is timed, not the freeing.
            auto g = std::make_unique<Grillage>();
            const Clock::time_point start = Clock::now();
            buildGrillage(s, *g);
            ms = std::min(ms, msSince(start));
        }
        return std::vector<double>{ms};
    });
    if (!hot.empty())
        r.hotBuildMs = hot[0];
    // After a one-girder build for the one-time set-up.
    r.freshBuildMs = 1e300;
    for (int i = 0; i < hotRuns; ++i) {
        const std::vector<double> once = inChild([&] {
            {
                Grillage setUp;
                buildGrillage(1, setUp);
            }
            auto g = std::make_unique<Grillage>();
            const Clock::time_point start = Clock::now();
            buildGrillage(s, *g);
            return std::vector<double>{msSince(start)};
        });
        if (!once.empty())
            r.freshBuildMs = std::min(r.freshBuildMs, once[0]);
    }
}

// The work of one build in a fresh process, after a one-girder build for the
// one-time set-up: what it allocates, and the user-space instructions it
// runs where they can be counted.
void measureWork(SizeResult& r)
{
    const int s = r.s;
    const std::vector<double> work = inChild([&] {
        {
            Grillage setUp;
            buildGrillage(1, setUp);
        }
        InstructionCounter counter;
        auto g = std::make_unique<Grillage>();
        if (counter.available())
            counter.start();
        allocations.on = true;
        buildGrillage(s, *g);
        allocations.on = false;
        const double instructions = counter.available() ? counter.stop() : -1.0;
        if (!SPANWORK_COUNTS_ALLOCATIONS)
            return std::vector<double>{-1.0, -1.0, instructions};
        return std::vector<double>{static_cast<double>(allocations.calls), static_cast<double>(allocations.bytes),
                                   instructions};
    });
    if (work.size() == 3) {
        r.allocationCalls = work[0];
        r.allocatedBytes = work[1];
        r.instructions = work[2];
    }
}

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::perror("write");
            std::exit(2);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The fair floor of a save: the serializer of the library's output path with
// its settings (indent 4, non-ASCII raw, strict UTF-8, that is dump(4)) into
// a buffer kept from the run before, so no run pays for growing it, then one
// raw write() of the buffer over the file and an fsync.
class SaveFloor {
public:
    explicit SaveFloor(std::string path) : path_(std::move(path)) {}

    void operator()(const json& tree)
    {
        const Clock::time_point start = Clock::now();
        dump(tree);
        const double dumpMs = msSince(start);
        const Clock::time_point written = Clock::now();
        const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror(path_.c_str());
            std::exit(2);
        }
        writeAll(fd, buffer_.data(), buffer_.size());
        if (fsync(fd) != 0)
            std::perror("fsync");
        close(fd);
        const double writeMs = msSince(written);
        // The parts of the quickest run.
        if (dumpMs + writeMs < dumpMs_ + writeMs_) {
            dumpMs_ = dumpMs;
            writeMs_ = writeMs;
        }
    }

    // Grows the buffer once, untimed.
    void warm(const json& tree) { dump(tree); }

    double dumpMs() const { return dumpMs_; }
    double writeMs() const { return writeMs_; }

private:
    void dump(const json& tree)
    {
        buffer_.clear();
        nlohmann::detail::serializer<json> serializer(nlohmann::detail::output_adapter<char>(buffer_), ' ',
                                                      nlohmann::detail::error_handler_t::strict);
        serializer.dump(tree, true, false, 4);
    }

    std::string path_;
    std::string buffer_;
    double dumpMs_ = 1e300, writeMs_ = 1e300;
};

// Saving and loading at one size, each against its floor.
void measureFiles(SizeResult& r, const std::string& folder, int runs)
{
    const int s = r.s;
    Grillage g;
    buildGrillage(s, g);
    const std::string path = folder + "/bench-" + std::to_string(s) + ".json";

    // Saving: tree and text against the raw dump; the file against the fair
    // floor, both writing over the same file.
    json tree = toDocument(g);
    const std::string text = crlfText(tree);
    r.megabytes = static_cast<double>(text.size()) / 1e6;
    SaveFloor floor(path);
    floor.warm(tree);
    const std::vector<double> save = bestOfEach(runs, {
                                                          [&] { (void)tree.dump(4); },
                                                          [&] { (void)toDocument(g).dump(4); },
                                                          [&] { floor(tree); },
                                                          [&] { writeJsonFile(path, tree); },
                                                      });
    r.saveMs = save[3];
    r.saveFloorMs = save[2];
    r.floorDumpMs = floor.dumpMs();
    r.floorWriteMs = floor.writeMs();
    r.toJsonDumpRatio = save[1] / save[0];
    r.saveRatio = r.saveMs / r.saveFloorMs;

    // Loading (loadGrillage) against a raw parse of the same text held in
    // memory. Both run in one child process that keeps the memory it
    // frees, so that each reuses the pages the other left: after one
    // untimed run of each they alternate, the best of each counting.
    tree = json();
    const std::vector<double> load = inChild([&] {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        const std::vector<std::function<void()>> both = {
            [&] {
                const json parsed = json::parse(text);
                (void)parsed;
            },
            [&] {
                Grillage back;
                loadGrillage(path, back);
            },
        };
        for (const auto& f : both)
            f();
        return bestOfEach(runs, both);
    });
    if (load.size() == 2) {
        r.parseMs = load[0];
        r.loadMs = load[1];
        r.loadRatio = r.loadMs / r.parseMs;
    }
    std::remove(path.c_str());
}

// Peak memory of one save and one load, each in a fresh process: the model,
// its tree and its text, and how far the peak rose above the tree.
void memory(int s, const std::string& folder, bool& saveHolds)
{
    const std::string path = folder + "/bench-memory.json";
    const std::vector<double> save = inChild([&] {
        const long base = spanworktest::statusKb("VmRSS");
        Grillage g;
        buildGrillage(s, g);
        const long afterModel = spanworktest::statusKb("VmRSS");
        json tree = toDocument(g);
        const long afterTree = spanworktest::statusKb("VmRSS");
        double textKb = 0;
        {
            const std::string dumped = tree.dump(4);
            const auto lines = std::count(dumped.begin(), dumped.end(), '\n');
            textKb = static_cast<double>(dumped.size() + static_cast<std::size_t>(lines) + 2) / 1024.0;
        }
        resetPeak();
        writeJsonFile(path, tree);
        const long peak = spanworktest::statusKb("VmHWM");
        return std::vector<double>{double(afterModel - base), double(afterTree - afterModel), textKb,
                                   double(peak - base)};
    });
    const std::vector<double> load = inChild([&] {
        const long base = spanworktest::statusKb("VmRSS");
        resetPeak();
        Grillage back;
        loadGrillage(path, back);
        return std::vector<double>{double(spanworktest::statusKb("VmHWM") - base)};
    });
    struct stat file;
    const double fileMb = ::stat(path.c_str(), &file) == 0 ? static_cast<double>(file.st_size) / (1024 * 1024) : 0;
    std::remove(path.c_str());
    if (save.size() < 4 || load.empty()) {
        std::printf("  memory: not measured\n");
        return;
    }
    const double model = save[0] / 1024, tree = save[1] / 1024, text = save[2] / 1024, peak = save[3] / 1024;
    const double limit = 1.10 * (model + tree + text);
    saveHolds = peak <= limit;
    std::printf("  peak memory of a save: %.0f MB (model %.0f + tree %.0f + text %.0f MB; limit %.0f MB) %s\n",
                peak, model, tree, text, limit, saveHolds ? "holds" : "MISSED");
    std::printf("  peak memory of a load: %.0f MB, %.1f bytes per byte of the %.0f MB file\n", load[0] / 1024,
                fileMb > 0 ? load[0] / 1024 / fileMb : 0.0, fileMb);
}

// One conversion of a short name, in nanoseconds.
double nsPerCall(const std::function<void()>& f)
{
    const int n = 200000;
    const double ms = bestMs(3, [&] {
        for (int i = 0; i < n; ++i)
            f();
    });
    return ms * 1e6 / n;
}

double keptDescriptorNs(const std::string& text)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    std::string out(64, '\0');
    volatile std::size_t sink = 0;
    const double ns = nsPerCall([&] {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* o = &out[0];
        std::size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        sink = sink + (out.size() - outLeft);
    });
    iconv_close(cd);
    return ns;
}

const char* mark(bool holds) { return holds ? "holds" : "MISSED"; }

// Long texts of characters of code page 936's user-defined area (which glibc
// lacks and the library converts itself), alone and between CJK characters,
// against CJK characters alone: each conversion's time per character, and
// whether the user-defined ones stay within 10x (the same order of time; a
// text of single characters between CJK ones pays one iconv call for each).
bool measureUserArea(int runs)
{
    const int n = 50000;
    std::string cjk;
    std::string user;
    std::string mixed;
    for (int i = 0; i < n; ++i) {
        cjk += u8"截";
        std::string c;
        // U+E000 to U+E765, all 1,894 in turn.
        appendUtf8(c, 0xE000 + static_cast<char32_t>(i % 1894));
        user += c;
        mixed += i % 2 == 0 ? c : std::string(u8"截");
    }
    struct Text {
        const char* name;
        std::string utf8, local;
        double ns[5];
    } texts[] = {{"CJK", cjk, {}, {}}, {"user-defined", user, {}, {}}, {"alternating", mixed, {}, {}}};
    const char* operations[] = {"utf8_to_string", "string_to_utf8", "heldText", "fileKeepsText (UTF-8)",
                                "fileKeepsText (936)"};
    volatile std::size_t sink = 0;
    for (Text& t : texts) {
        t.local = utf8_to_string(t.utf8);
        if (t.local.empty() || string_to_utf8(t.local) != t.utf8) {
            std::printf("  %s text: no round trip\n", t.name);
            return false;
        }
        const std::function<void()> calls[] = {
            [&] { sink = sink + utf8_to_string(t.utf8).size(); },
            [&] { sink = sink + string_to_utf8(t.local).size(); },
            [&] { sink = sink + heldText(t.utf8).size(); },
            [&] { sink = sink + (fileKeepsText(t.utf8) ? 1 : 0); },
            [&] { sink = sink + (fileKeepsText(t.local) ? 1 : 0); },
        };
        for (int k = 0; k < 5; ++k)
            t.ns[k] = bestMs(runs, calls[k]) * 1e6 / n;
    }
    bool holds = true;
    std::printf("  texts of %d characters, ns per character (CJK / user-defined / alternating; at most 10x CJK):\n", n);
    for (int k = 0; k < 5; ++k) {
        const double base = texts[0].ns[k];
        const bool h = texts[1].ns[k] <= 10 * base && texts[2].ns[k] <= 10 * base;
        holds = holds && h;
        std::printf("    %-22s %6.1f / %6.1f / %6.1f  (%.2fx, %.2fx) %s\n", operations[k], base, texts[1].ns[k],
                    texts[2].ns[k], texts[1].ns[k] / base, texts[2].ns[k] / base, mark(h));
    }
    return holds;
}

} // namespace

int main(int argc, char** argv)
{
    // "build S": only builds the model of S girders, three times, for a profiler.
    if (argc > 2 && std::string(argv[1]) == "build") {
        for (int i = 0; i < 3; ++i) {
            auto g = std::make_unique<Grillage>();
            const double ms = bestMs(1, [&] { buildGrillage(std::atoi(argv[2]), *g); });
            std::printf("%zu nodes in %.1f ms\n", g->nodes, ms);
        }
        return 0;
    }
    const std::vector<int> sizes = {5, 16, 52}; // about 1k, 10k and 100k nodes
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    bool all = true;

    std::printf("Spancore benchmark (best of %d runs, cold builds of %d)\n", runs, coldRunsFor(runs));
    std::printf("Save floor: dump(4)'s serializer (indent 4, non-ASCII raw, strict UTF-8) into a reused buffer,\n"
                "then one write() of it over the file and an fsync\n");
    const InstructionCounter probe;
    if (probe.available())
        std::printf("Work of a build: allocations, bytes allocated and user-space instructions\n\n");
    else
        std::printf("Work of a build: allocations and bytes allocated; user-space instructions not available (%s)\n\n",
                    probe.whyNot().c_str());
    // First, while this process is small: the children it forks measure
    // their own growth only. The builds come before the memory test, whose
    // large children leave the kernel reclaiming memory for a while after.
    std::vector<SizeResult> results(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        results[i].s = sizes[i];
        measureBuild(results[i], runs);
        measureWork(results[i]);
    }
    bool memoryHolds = false;
    memory(sizes.back(), folder, memoryHolds);
    all = all && memoryHolds;
    for (SizeResult& r : results) {
        measureFiles(r, folder, runs);
        const double nodes = static_cast<double>(r.nodes);
        std::printf("S=%d: %zu nodes, %.1f MB file\n", r.s, r.nodes, r.megabytes);
        std::printf("  build %.1f ms cold (%.1f ms hot, %.1f ms once in a fresh process; memory floor %.2f ms)\n",
                    r.coldBuildMs, r.hotBuildMs, r.freshBuildMs, r.floorMs);
        std::printf("  build work per node: ");
        if (r.allocationCalls >= 0)
            std::printf("%.2f allocations, %.0f bytes allocated; ", r.allocationCalls / nodes, r.allocatedBytes / nodes);
        else
            std::printf("allocations not counted; ");
        if (r.instructions >= 0)
            std::printf("%.0f user-space instructions\n", r.instructions / nodes);
        else
            std::printf("instructions not counted\n");
        std::printf("  to_json+dump / dump            %.2f\n", r.toJsonDumpRatio);
        std::printf("  writeJsonFile / save floor     %.2f  (%.0f / %.0f ms; floor: serializer %.0f ms, write and "
                    "fsync %.0f ms)\n",
                    r.saveRatio, r.saveMs, r.saveFloorMs, r.floorDumpMs, r.floorWriteMs);
        std::printf("  readJsonFile+from_json / parse %.2f  (%.0f / %.0f ms)\n", r.loadRatio, r.loadMs, r.parseMs);
    }

    std::printf("\nTargets\n");
    for (std::size_t i = 1; i < results.size(); ++i) {
        const SizeResult& a = results[i - 1];
        const SizeResult& b = results[i];
        // Growth per 10x of nodes, from the measured node ratio.
        const double nodeRatio = static_cast<double>(b.nodes) / static_cast<double>(a.nodes);
        const double exponent = std::log(10.0) / std::log(nodeRatio);
        const auto growthOf = [&](double from, double to) { return std::pow(to / from, exponent); };
        const double growth = growthOf(a.coldBuildMs, b.coldBuildMs);
        const bool holds = growth <= 12.0;
        all = all && holds;
        std::printf("  build growth %zu -> %zu nodes: x%.1f per 10x of nodes cold (at most x12) %s; hot x%.1f, "
                    "fresh process x%.1f; the memory floor alone x%.1f\n",
                    a.nodes, b.nodes, growth, mark(holds), growthOf(a.hotBuildMs, b.hotBuildMs),
                    growthOf(a.freshBuildMs, b.freshBuildMs), growthOf(a.floorMs, b.floorMs));
        // The same step in work, which no machine changes (x10 is linear).
        std::printf("    work: ");
        if (a.allocationCalls > 0 && b.allocationCalls > 0)
            std::printf("allocations x%.2f, bytes allocated x%.2f", growthOf(a.allocationCalls, b.allocationCalls),
                        growthOf(a.allocatedBytes, b.allocatedBytes));
        else
            std::printf("allocations not counted");
        if (a.instructions > 0 && b.instructions > 0)
            std::printf(", user-space instructions x%.2f", growthOf(a.instructions, b.instructions));
        std::printf(" per 10x of nodes\n");
    }
    const SizeResult& big = results.back();
    const bool saveHolds = big.saveRatio <= 1.15;
    const bool loadHolds = big.loadRatio <= 1.35;
    all = all && saveHolds && loadHolds;
    std::printf("  save at %zu nodes: %.2f x the save floor (at most 1.15) %s\n", big.nodes, big.saveRatio, mark(saveHolds));
    std::printf("  load at %zu nodes: %.2f x a raw parse (at most 1.35) %s\n", big.nodes, big.loadRatio,
                mark(loadHolds));
    const std::string gbkName = "\xB1\xDF\xC1\xBA\x31"; // 边梁1 in code page 936
    const std::string utf8Name = u8"边梁1";
    const std::string asciiName = "D12";
    const double gbkNs = nsPerCall([&] { (void)string_to_utf8(gbkName); });
    const double utf8Ns = nsPerCall([&] { (void)utf8_to_string(utf8Name); });
    const double asciiNs = nsPerCall([&] { (void)utf8_to_string(asciiName); });
    const double asciiOutNs = nsPerCall([&] { (void)string_to_utf8(asciiName); });
    const double keptNs = keptDescriptorNs(gbkName);
    const bool textHolds = gbkNs <= 1.5 * keptNs;
    all = all && textHolds;
    std::printf("  short names: code page 936 -> UTF-8 %.0f ns, UTF-8 -> code page 936 %.0f ns, ASCII %.0f / %.0f ns\n",
                gbkNs, utf8Ns, asciiNs, asciiOutNs);
    std::printf("  code page 936 name: %.2f x iconv on a kept descriptor (%.0f ns; at most 1.5) %s\n",
                gbkNs / keptNs, keptNs, mark(textHolds));
    all = measureUserArea(runs) && all;
    std::printf("\n%s\n", all ? "every target holds" : "some targets missed");
    return all ? 0 : 1;
}
