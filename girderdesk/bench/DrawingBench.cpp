// Girderdesk's benchmark: a general-arrangement drawing (the sample bridge
// with 200,000 LINEs on another layer) read against the floor of reading its
// bytes and splitting them into lines, and the whole headless run
// (girderdesk-build) from it against the run from the plain sample, in time
// and in peak memory. Not a test: run it with tools/bench on a quiet machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "girderdesk/drawing/Drawing.h"
#include "girderdesk/common/LineCursor.h"
#include "girderdesk/model/Model.h"
#include "girderdesk/common/tests/Fixtures.h"
#include "girderdesk/form/tests/FormFixtures.h"

extern char** environ;

using namespace Girderdesk;
using Clock = std::chrono::steady_clock;

namespace {

const std::size_t addedLines = 200000;

double bestMs(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample with the LINEs of a general arrangement, as a CAD program
// writes them, on a layer of their own before the end of ENTITIES. Written
// as it is made: this process stays small for the runs it starts.
void writeGeneralArrangement(const std::string& sample, const std::string& path)
{
    const std::size_t entities = sample.find("\nENTITIES\n");
    const std::size_t end = sample.find("\n  0\nENDSEC\n", entities);
    if (entities == std::string::npos || end == std::string::npos) {
        std::fprintf(stderr, "the sample has no ENTITIES section\n");
        std::exit(2);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(sample.data(), 1, end, file);
    for (std::size_t k = 0; k < addedLines; ++k) {
        const double x = static_cast<double>(k % 1000) * 0.75, y = static_cast<double>(k / 1000) * 1.25 - 120.0;
        std::fprintf(file,
                     "\n  0\nLINE\n  5\n%zX\n330\n1F\n100\nAcDbEntity\n  8\n总体布置\n100\nAcDbLine\n 10\n%.4f\n"
                     " 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0",
                     0x10000 + k, x, y, x + 0.5, y + 0.25);
    }
    std::fwrite(sample.data() + end, 1, sample.size() - end, file);
    std::fclose(file);
}

// The floor: the file's bytes read in one piece and split into lines.
std::size_t floorRead(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(path));
    std::unique_ptr<char[]> bytes(new char[size]);
    const std::size_t n = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);
    LineCursor cursor(std::string_view(bytes.get(), n));
    std::string_view line;
    std::size_t characters = 0;
    while (cursor.next(line))
        characters += line.size();
    // The characters count too, so that no line is skipped.
    return characters > 0 ? cursor.number() : 0;
}

void build(const std::string& drawing, const std::string& out)
{
    buildProject(exampleForm("T梁"), drawing).writeJsonAs(out);
}

// One headless run: its wall time (ms) and peak resident memory (MB), or a
// negative time when it failed.
struct Run {
    double ms = -1;
    double peakMB = 0;
};

Run headlessRun(const std::string& drawing, const std::string& out)
{
    std::vector<char*> argv = {const_cast<char*>(GIRDERDESK_BUILD), const_cast<char*>(drawing.c_str()),
                               const_cast<char*>(out.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    Run run;
    if (posix_spawn(&child, GIRDERDESK_BUILD, &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

// The fastest of the runs, with the largest peak any of them had.
Run bestRun(int runs, const std::string& drawing, const std::string& out)
{
    Run best;
    for (int i = 0; i < runs; ++i) {
        const Run run = headlessRun(drawing, out);
        if (run.ms < 0)
            return run;
        best.ms = best.ms < 0 ? run.ms : std::min(best.ms, run.ms);
        best.peakMB = std::max(best.peakMB, run.peakMB);
    }
    return best;
}

const char* mark(bool holds) { return holds ? "holds" : "MISSED"; }

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string plain = sample("bridge_3girder_2span.dxf");
    const std::string large = folder + "/girderdesk-bench-" + std::to_string(::getpid()) + ".dxf";
    const std::string out = folder + "/girderdesk-bench-" + std::to_string(::getpid()) + ".json";
    writeGeneralArrangement(fileBytes(plain), large);
    const double megabytes = static_cast<double>(std::filesystem::file_size(large)) / (1024.0 * 1024.0);

    std::printf("Girderdesk benchmark (best of %d runs)\n", runs);
    std::printf("Drawing: the sample bridge with %zu LINEs on another layer, %.1f MB\n", addedLines, megabytes);
    // The runs first: a child's peak memory counts this process's as it
    // stands when the child starts.
    const Run plainRun = bestRun(runs, plain, out);
    const Run largeRun = bestRun(runs, large, out);

    const std::vector<std::string> layers = drawingLayers(exampleForm("T梁"));
    // Printed, so that nothing measured is optimised away.
    std::size_t lines = 0, girders = 0;
    const double floorMs = bestMs(runs, [&] { lines = floorRead(large); });
    const double readMs = bestMs(runs, [&] { girders = Drawing::read(large, layers).axes("主梁").X.size(); });
    const double plainMs = bestMs(runs, [&] { build(plain, out); });
    const double largeMs = bestMs(runs, [&] { build(large, out); });
    std::remove(large.c_str());
    std::remove(out.c_str());

    std::printf("  floor: read the bytes, split them into %zu lines  %.1f ms\n", lines, floorMs);
    std::printf("  read and parse the drawing once (%zu girders)      %.1f ms\n", girders, readMs);
    std::printf("  build and write in this process (girderdesk_model): sample %.1f ms, large drawing %.1f ms\n",
                plainMs, largeMs);
    if (plainRun.ms < 0 || largeRun.ms < 0) {
        std::printf("  headless run (%s) failed\n", GIRDERDESK_BUILD);
        return 1;
    }
    std::printf("  headless run (girderdesk-build) from the sample: %.1f ms, peak %.1f MB\n", plainRun.ms,
                plainRun.peakMB);
    std::printf("  headless run from the large drawing:             %.1f ms, peak %.1f MB\n", largeRun.ms,
                largeRun.peakMB);

    std::printf("\nTargets\n");
    const double readRatio = readMs / floorMs, runRatio = largeRun.ms / plainRun.ms;
    const double limitMB = plainRun.peakMB + 2 * megabytes;
    const bool readHolds = readRatio <= 2.0, runHolds = runRatio <= 3.0, memoryHolds = largeRun.peakMB <= limitMB;
    std::printf("  reading the drawing: %.2f x the floor (at most 2) %s\n", readRatio, mark(readHolds));
    std::printf("  headless run from it: %.2f x the run from the sample (at most 3) %s\n", runRatio, mark(runHolds));
    std::printf("  its peak memory: %.1f MB (at most the sample run's %.1f MB + 2 x the file = %.1f MB) %s\n",
                largeRun.peakMB, plainRun.peakMB, limitMB, mark(memoryHolds));
    const bool all = readHolds && runHolds && memoryHolds;
    std::printf("\n%s\n", all ? "every target holds" : "some targets missed");
    return all ? 0 : 1;
}
