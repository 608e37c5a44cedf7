// Spancore's benchmark: builds grillage models the way the desktop tool
// does, at about 1,000, 10,000 and 100,000 nodes, and prints each cost as a
// ratio against the raw floor measured in the same run. Not a test: run it
// with tools/bench on a quiet machine.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iconv.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonFile.h"
#include "core/Text.h"
#include "structure/BoundarySupport.h"
#include "structure/BridgeModel.h"
#include "structure/MaterialDefine.h"

using namespace Spanwork;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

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

long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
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

struct SizeResult {
    int s = 0;
    std::size_t nodes = 0;
    double buildMs = 0, toJsonDumpRatio = 0, saveRatio = 0, loadRatio = 0;
    double freshBuildMs = 0;
    double saveMs = 0, saveFloorMs = 0, loadMs = 0, parseMs = 0;
    double megabytes = 0;
};

// Build time at one size: the best of a few builds.
void measureBuild(SizeResult& r, int runs)
{
    const int s = r.s;
    // Built in a fresh child, so that every size starts from the same small
    // heap; small builds are short, so they are repeated more often.
    const int buildRuns = std::max(runs, runs * 2000 / (s * s));
    const std::vector<double> built = inChild([&] {
        std::size_t nodes = 0;
        double ms = 1e300;
        for (int i = 0; i < buildRuns; ++i) {
            // Only the building is timed, not the freeing.
            auto g = std::make_unique<Grillage>();
            const Clock::time_point start = Clock::now();
            buildGrillage(s, *g);
            ms = std::min(ms, msSince(start));
            nodes = g->nodes;
        }
        return std::vector<double>{ms, static_cast<double>(nodes)};
    });
    if (built.size() == 2) {
        r.buildMs = built[0];
        r.nodes = static_cast<std::size_t>(built[1]);
    }
    // Repeated builds reuse the pages of the one before or not, as the
    // allocator decides by size: also the best of builds made once each in a
    // fresh process (after a one-girder build for the one-time set-up).
    r.freshBuildMs = 1e300;
    for (int i = 0; i < buildRuns; ++i) {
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

// Saving and loading at one size, each against its raw floor.
void measureFiles(SizeResult& r, const std::string& folder, int runs)
{
    const int s = r.s;
    Grillage g;
    buildGrillage(s, g);
    const std::string path = folder + "/bench-" + std::to_string(s) + ".json";

    // Saving: tree and text against the raw dump; the file against the raw
    // dump plus the library's own write of the same bytes.
    json tree = toDocument(g);
    const double dumpMs = bestMs(runs, [&] { (void)tree.dump(4); });
    const double toJsonDumpMs = bestMs(runs, [&] { (void)toDocument(g).dump(4); });
    const std::string text = crlfText(tree);
    r.megabytes = static_cast<double>(text.size()) / 1e6;
    const double writeMs = bestMs(runs, [&] { writeTextFile(path, text); });
    r.saveMs = bestMs(runs, [&] { writeJsonFile(path, tree); });
    r.saveFloorMs = dumpMs + writeMs;
    r.toJsonDumpRatio = toJsonDumpMs / dumpMs;
    r.saveRatio = r.saveMs / r.saveFloorMs;

    // Loading: the file read and the model filled against a raw parse of
    // the same text held in memory.
    r.parseMs = bestMs(runs, [&] {
        const json parsed = json::parse(text);
        (void)parsed;
    });
    r.loadMs = bestMs(runs, [&] {
        Grillage back;
        fromDocument(readJsonFile(path), back);
    });
    r.loadRatio = r.loadMs / r.parseMs;
    std::remove(path.c_str());
}

// Peak memory of one save and one load, each in a fresh process: the model,
// its tree and its text, and how far the peak rose above the tree.
void memory(int s, const std::string& folder, bool& saveHolds)
{
    const std::string path = folder + "/bench-memory.json";
    const std::vector<double> save = inChild([&] {
        const long base = statusKb("VmRSS");
        Grillage g;
        buildGrillage(s, g);
        const long afterModel = statusKb("VmRSS");
        json tree = toDocument(g);
        const long afterTree = statusKb("VmRSS");
        double textKb = 0;
        {
            const std::string dumped = tree.dump(4);
            const auto lines = std::count(dumped.begin(), dumped.end(), '\n');
            textKb = static_cast<double>(dumped.size() + static_cast<std::size_t>(lines) + 2) / 1024.0;
        }
        resetPeak();
        writeJsonFile(path, tree);
        const long peak = statusKb("VmHWM");
        return std::vector<double>{double(afterModel - base), double(afterTree - afterModel), textKb,
                                   double(peak - base)};
    });
    const std::vector<double> load = inChild([&] {
        const long base = statusKb("VmRSS");
        resetPeak();
        Grillage back;
        fromDocument(readJsonFile(path), back);
        return std::vector<double>{double(statusKb("VmHWM") - base)};
    });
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
    std::printf("  peak memory of a load: %.0f MB\n", load[0] / 1024);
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    bool all = true;

    std::printf("Spancore benchmark (best of %d runs)\n\n", runs);
    // First, while this process is small: the children it forks measure
    // their own growth only. The builds come before the memory test, whose
    // large children leave the kernel reclaiming memory for a while after.
    std::vector<SizeResult> results(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        results[i].s = sizes[i];
        measureBuild(results[i], runs);
    }
    bool memoryHolds = false;
    memory(sizes.back(), folder, memoryHolds);
    all = all && memoryHolds;
    for (SizeResult& r : results) {
        measureFiles(r, folder, runs);
        std::printf("S=%d: %zu nodes, %.1f MB file\n", r.s, r.nodes, r.megabytes);
        std::printf("  build %.1f ms (once in a fresh process %.1f ms)\n", r.buildMs, r.freshBuildMs);
        std::printf("  to_json+dump / dump            %.2f\n", r.toJsonDumpRatio);
        std::printf("  writeJsonFile / (dump + write) %.2f  (%.0f / %.0f ms)\n", r.saveRatio, r.saveMs, r.saveFloorMs);
        std::printf("  readJsonFile+from_json / parse %.2f  (%.0f / %.0f ms)\n", r.loadRatio, r.loadMs, r.parseMs);
    }

    std::printf("\nTargets\n");
    for (std::size_t i = 1; i < results.size(); ++i) {
        const SizeResult& a = results[i - 1];
        const SizeResult& b = results[i];
        // Growth per 10x of nodes, from the measured node ratio.
        const double nodeRatio = static_cast<double>(b.nodes) / static_cast<double>(a.nodes);
        const double exponent = std::log(10.0) / std::log(nodeRatio);
        const double growth = std::pow(b.buildMs / a.buildMs, exponent);
        const double freshGrowth = std::pow(b.freshBuildMs / a.freshBuildMs, exponent);
        const bool holds = growth <= 12.0;
        all = all && holds;
        std::printf("  build growth %zu -> %zu nodes: x%.1f per 10x of nodes (at most x12) %s; once in a fresh "
                    "process x%.1f\n",
                    a.nodes, b.nodes, growth, mark(holds), freshGrowth);
    }
    const SizeResult& big = results.back();
    const bool saveHolds = big.saveRatio <= 1.15;
    const bool loadHolds = big.loadRatio <= 1.35;
    all = all && saveHolds && loadHolds;
    std::printf("  save at %zu nodes: %.2f x the floor (at most 1.15) %s\n", big.nodes, big.saveRatio, mark(saveHolds));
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
    std::printf("\n%s\n", all ? "every target holds" : "some targets missed");
    return all ? 0 : 1;
}
