// Cached expression evaluation: 50 texts over the section's parameters at
// 1,000 positions. Run by hand: build/SectionEvalBench
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "sections/Kq4Section.h"

namespace {

// Builds a parameter from two control points, at x = 0 and x = 1. The kind and its text go on the
// second point; the first keeps its default type.
ParamData curve(const std::string& title, double y0, double y1, const std::string& kind, const std::string& text)
{
    ParamData p;
    p.strTitle = title;
    p.defaultValue = y0;
    ParamPoint a, b;
    a.x = 0.0;
    a.y = y0;
    b.x = 1.0;
    b.y = y1;
    b.strType = kind;
    b.strFunction = text;
    p.controlPointTable = {a, b};
    return p;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main()
{
    Kq4Section section("bench");
    // The five titles are the names that the texts below use, so each text reads every parameter.
    section.paramDataTable = {curve("H", 2000, 3000, "直线", ""), curve("B", 500, 800, "抛物线", "0 2"),
                              curve("T", 250, 400, "圆弧", "5000"), curve("W", 300, 300, "直线", ""),
                              curve("D", 100, 200, "直线", "")};
    std::vector<std::string> texts;
    // The factor i + 1 makes all 50 texts different, so none repeats another's parse. For i = 8
    // the text is "H*9/50+B-T/2+W*1-D".
    for (int i = 0; i < 50; ++i)
        texts.push_back("H*" + std::to_string(i + 1) + "/50+B-T/2+W*" + std::to_string(i % 7) + "-D");

    const int positions = 1000;
    double sum = 0.0;
    int failed = 0;
    auto pass = [&] {
        const auto start = std::chrono::steady_clock::now();
        // Positions form the outer loop, so all 50 texts share one position's parameter values
        // before x moves on.
        for (int x = 0; x < positions; ++x)
            for (const std::string& text : texts) {
                double out = 0.0;
                // A failure is counted and the loop goes on; out starts at 0 for each call, so no
                // earlier result carries over into the sum.
                if (!section.DoEval3(x, text, out))
                    ++failed;
                sum += out;
            }
        return seconds(std::chrono::steady_clock::now() - start);
    };
    // The order matters: both passes use the same section, and the second relies on what the first
    // left cached.
    const double first = pass();  // one calcParam per millimetre, parsing once per text
    const double second = pass(); // parameter values cached, names bound: evaluation only
    // 1,000 positions times 50 texts give 50,000 evaluations per pass, so a pass of 0.05 s prints
    // as 1 us each.
    const double evaluations = double(positions) * double(texts.size());
    std::printf("%d texts at %d positions (%.0f evaluations), %d failed, checksum %.6g\n", int(texts.size()),
                positions, evaluations, failed, sum);
    std::printf("first pass (calcParam per mm, first parse): %8.3f us per evaluation\n", first / evaluations * 1e6);
    std::printf("cached pass (bound names, Eval only):       %8.3f us per evaluation\n",
                second / evaluations * 1e6);
    // The exit code depends on failed evaluations alone, not on the times.
    return failed == 0 ? 0 : 1;
}
