/*
 * Checks how a foundation and its piles and pile cap are written to JSON and read back. The
 * foundation's type text selects which parts go into the JSON, and the reader demands the same
 * parts. The pile cap makes a similar choice with a flag, writing either its rank or its group
 * text. The tests therefore look at which keys are present and at what the members hold when a key
 * is absent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Json.h"
#include "structure/Foundation.h"

using namespace Spanwork;

namespace {

// Reduces a foundation's JSON to the names of the parts it holds. Other keys are ignored, so a
// result can be compared directly with the set expected for a type.
std::set<std::string> partsOf(const json& j)
{
    std::set<std::string> parts;
    for (const char* key : {"pileFoundation", "pileCapFoundation", "cubicExtendedFoundation", "uExtendedFoundation"})
        if (j.contains(key))
            parts.insert(key);
    return parts;
}

} // namespace

TEST(Foundation, Defaults)
{
    const Foundation f;
    // Spelled as bytes, the expected value does not depend on how the compiler encodes narrow
    // literals.
    EXPECT_EQ(f.type, "\xB3\xD0\xCC\xA8\xD7\xAE\xBB\xF9\xB4\xA1"); // 承台桩基础 in code page 936
    EXPECT_EQ(f.pileFoundation.pileType, "灌注桩");
    EXPECT_EQ(f.pileFoundation.MmethodAccurate, "精确算法");
    EXPECT_EQ(f.pileFoundation.rebarLength, 14.9);
    EXPECT_EQ(f.pileFoundation.rebarNumber, 10);
    EXPECT_TRUE(f.pileFoundation.isCalByMMethod);
    EXPECT_EQ(f.pileCapFoundation.capType, "矩形");
    EXPECT_EQ(f.pileCapFoundation.rebarFaceBridgeH, 70.0);
    EXPECT_EQ(f.pileCapFoundation.pileRank.FaceBeamNumber, 2);
    EXPECT_EQ(f.cubicExtendedFoundation.sideByBridge, 0.0);
    EXPECT_EQ(f.uExtendedFoundation.type, 0);

    const json j = f;
    EXPECT_EQ(j.at("type"), u8"承台桩基础");
    EXPECT_EQ(j.at("dbeta"), 0.0);
    EXPECT_EQ(j.at("name"), "");
    // The two extended footings exist as members, but this default type leaves them out of the
    // JSON.
    EXPECT_EQ(partsOf(j), (std::set<std::string>{"pileCapFoundation", "pileFoundation"}));
}

TEST(Foundation, TypeDecidesTheWrittenAndReadParts)
{
    // The type is matched exactly: a lower-case u, a trailing space or an empty text selects no
    // part at all.
    struct Case {
        std::string type;
        std::set<std::string> parts;
    } cases[] = {
        {"桩基础", {"pileFoundation"}},
        {"承台桩基础", {"pileCapFoundation", "pileFoundation"}},
        {"矩形扩大基", {"cubicExtendedFoundation"}},
        {"U型扩大基", {"uExtendedFoundation"}},
        // A script's UTF-8 type is the same kind.
        {u8"桩基础", {"pileFoundation"}},
        {u8"U型扩大基", {"uExtendedFoundation"}},
        {"u型扩大基", {}},
        {"桩基础 ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Foundation f;
        f.type = c.type;
        // One value in each part is moved off its default whatever the type, so a part written or
        // read for the wrong type shows up below.
        f.pileFoundation.length = 30.0;
        f.pileCapFoundation.capThick = 3.0;
        f.cubicExtendedFoundation.sideByBridge = 6.0;
        f.uExtendedFoundation.dSideWidth = 1.5;
        const json j = f;
        EXPECT_EQ(partsOf(j), c.parts) << c.type;
        EXPECT_TRUE(j.contains("wag"));

        // Read back into a fresh foundation: the parts written come back, the
        // others keep their defaults.
        Foundation back;
        from_json(json::parse(j.dump()), back);
        EXPECT_EQ(json(back), json::parse(j.dump())) << c.type;
        const Foundation fresh;
        // For 桩基础 the length comes back as 30.0; for 矩形扩大基 the pile part was not written, so the
        // length must equal that of an untouched foundation.
        EXPECT_EQ(back.pileFoundation.length, c.parts.count("pileFoundation") ? 30.0 : fresh.pileFoundation.length);
        EXPECT_EQ(back.pileCapFoundation.capThick,
                  c.parts.count("pileCapFoundation") ? 3.0 : fresh.pileCapFoundation.capThick);
        EXPECT_EQ(back.cubicExtendedFoundation.sideByBridge, c.parts.count("cubicExtendedFoundation") ? 6.0 : 0.0);
        EXPECT_EQ(back.uExtendedFoundation.dSideWidth, c.parts.count("uExtendedFoundation") ? 1.5 : 0.0);
    }
}

TEST(Foundation, ReaderRequiresThePartsOfItsType)
{
    Foundation f;
    f.type = "矩形扩大基";
    json j = f;
    // The type still asks for this part, so the JSON now contradicts itself and reading has to
    // fail.
    j.erase("cubicExtendedFoundation");
    Foundation back;
    try {
        from_json(j, back);
        ADD_FAILURE() << "no error without the footing";
    } catch (const json::out_of_range& e) {
        EXPECT_STREQ(e.what(), "[json.exception.out_of_range.403] key 'cubicExtendedFoundation' not found "
                               "at cubicExtendedFoundation");
    }
    // The type is read before the part it selects, so the target has already changed when the
    // exception leaves the reader. A failed read is not rolled back.
    EXPECT_EQ(back.type, "矩形扩大基");
}

TEST(Foundation, PileCapWritesRankOrGroupInfo)
{
    PileCap cap;
    cap.setValue(1.5, 6.0, 8.0);
    EXPECT_EQ(cap.capThick, 1.5);
    EXPECT_EQ(cap.capSideByBridge, 6.0);
    EXPECT_EQ(cap.capSideFaceBridge, 8.0);
    EXPECT_EQ(cap.pileRank.alongBeamNumber, 2);
    EXPECT_EQ(cap.rebarByBridgeD, 20.0);
    // The arguments are the count and spacing along the beam, then the count and spacing across
    // its face: 5 becomes FaceBeamNumber and 1.25 becomes distFaceBeam.
    cap.pileRank.setValue(3, 1.75, 5, 1.25);

    json ranked = cap;
    // One key replaces the other, so the ranked and the grouped form both have 20 keys.
    EXPECT_EQ(ranked.size(), 20u);
    EXPECT_FALSE(ranked.contains("pileGroupInfo"));
    PileCap back;
    from_json(json::parse(ranked.dump()), back);
    EXPECT_EQ(back.pileRank.FaceBeamNumber, 5);
    EXPECT_EQ(back.pileRank.distFaceBeam, 1.25);

    cap.isArrangInRank = false;
    cap.pileGroupInfo = "0,0;2,0;0,2";
    const json grouped = cap;
    EXPECT_EQ(grouped.size(), 20u);
    EXPECT_FALSE(grouped.contains("pileRank"));
    EXPECT_EQ(grouped.at("pileGroupInfo"), "0,0;2,0;0,2");
    PileCap fresh;
    from_json(json::parse(grouped.dump()), fresh);
    EXPECT_FALSE(fresh.isArrangInRank);
    EXPECT_EQ(fresh.pileGroupInfo, "0,0;2,0;0,2");
    // cap was set to 3 piles at 1.75, but the grouped form carries no rank. The fresh object
    // therefore keeps its defaults of 2 piles at 2.0 in both directions.
    EXPECT_EQ(fresh.pileRank.alongBeamNumber, 2);
    EXPECT_EQ(fresh.pileRank.distAlongBeam, 2.0);
    EXPECT_EQ(fresh.pileRank.FaceBeamNumber, 2);
    EXPECT_EQ(fresh.pileRank.distFaceBeam, 2.0);

    // "isArrangInRank" is read first: without it nothing else is read.
    json noFlag = grouped;
    noFlag.erase("isArrangInRank");
    PileCap target;
    EXPECT_THROW(from_json(noFlag, target), json::out_of_range);
    // The group text is present in noFlag, so an empty member shows that the reader stopped before
    // reaching it.
    EXPECT_EQ(target.pileGroupInfo, "");
}

TEST(Foundation, RawAndConvertedPileTexts)
{
    Pile p;
    // This text is held as UTF-8 in memory, while rebarLength1 below is held in code page 936.
    // Both appear as UTF-8 in the JSON, so the difference shows only in the members.
    p.calLengthAlongBeam = u8"按规范";
    p.CalSectionPos = "L/2";
    p.rebarLength1 = "十二";
    const json j = p;
    EXPECT_EQ(j.at("calLengthAlongBeam"), u8"按规范");
    EXPECT_EQ(j.at("rebarLength1"), u8"十二");
    EXPECT_EQ(j.at("pileType"), u8"灌注桩");
    Pile back;
    from_json(json::parse(j.dump()), back);
    EXPECT_EQ(back.calLengthAlongBeam, u8"按规范");
    EXPECT_EQ(back.rebarLength1, "十二");

    // Integer members take a number without a fraction; one with a fraction
    // is refused rather than cut.
    json fractional = j;
    fractional["rebarNumber"] = 12.0;
    // 12.0 is a floating-point JSON value with no fraction, so it is accepted and stored as 12.
    from_json(fractional, back);
    EXPECT_EQ(back.rebarNumber, 12);
    fractional["rebarNumber"] = 12.9;
    EXPECT_THROW(from_json(fractional, back), json::type_error);
}
