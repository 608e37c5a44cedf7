/*
 * Checks who owns what in a Kq4Section, and how titles and IDs are given out. addSection copies a
 * part, addSec takes over a pointer or stores a value in a separate list, and copies of a section
 * share the parts held by pointer while having their own value lists. CountedPart makes releases
 * visible: its count must rise when the last holder lets go, and not before.
 */
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "sections/Kq4Section.h"

namespace {

// A part that counts its destructions.
struct CountedPart : BaseSectionData {
    // Shared by all tests of the program, so a test sets it to 0 before it starts to measure.
    static int destroyed;
    ~CountedPart() override { ++destroyed; }
};
int CountedPart::destroyed = 0;

} // namespace

TEST(Kq4Section, TitlesAndIDs)
{
    const Kq4Section first;
    const Kq4Section titled("主梁");
    const Kq4Section second;
    EXPECT_EQ(first.strTitle, "截面1");
    EXPECT_EQ(titled.strTitle, "主梁");
    EXPECT_EQ(second.strTitle, "截面2");
    // IDs go up for titled sections too, unlike the title numbers. They are compared with each
    // other, so the test does not depend on the first ID.
    EXPECT_EQ(titled.getID(), first.getID() + 1);
    const Kq4Section copy(second);
    EXPECT_EQ(copy.getID(), second.getID());
    // Two untitled sections were made; neither the given title nor the copy used up a number.
    EXPECT_EQ(Kq4Section::counter, 2);
}

TEST(Kq4Section, AddSectionStoresCopiesAndAddSecTakesOver)
{
    Kq4Section section;
    RegionSection region;
    region.addPoint(1.0, 2.0);
    ShapeSection shape;
    SteelBarSection bar;
    SteelPlateSection plate;
    section.addSection(&region);
    section.addSection(&shape);
    section.addSection(&bar);
    section.addSection(&plate);
    ASSERT_EQ(section.regionsTable.size(), 4u);
    EXPECT_EQ(section.regionsTable[0]->id, region.id);
    EXPECT_EQ(section.regionsTable[1]->strTitle, shape.strTitle);
    EXPECT_EQ(section.regionsTable[3]->className, "SteelPlateSection");
    EXPECT_NE(section.regionsTable[0].get(), &region);
    // Changes the original after it was added: the stored copy stays at one point, while the
    // by-value copy made further on has two.
    region.addPoint(3.0, 4.0);
    EXPECT_EQ(dynamic_cast<RegionSection&>(*section.regionsTable[0]).coordValuetable.size(), 1u);
    // The copy took the shape number of the original: the next shape has the next one.
    EXPECT_EQ(ShapeSection().strTitle, "参数截面2");

    auto* taken = new CountedPart;
    section.addSec(taken);
    EXPECT_EQ(section.regionsTable.back().get(), taken);

    section.addSec(region);
    section.addSec(plate);
    EXPECT_EQ(section.regionValueTable.size(), 1u);
    EXPECT_EQ(section.regionValueTable[0].coordValuetable.size(), 2u);
    EXPECT_EQ(section.steelPlateValueTable.at(0).id, plate.id);

    CountedPart::destroyed = 0;
    section.clearPointer();
    EXPECT_EQ(CountedPart::destroyed, 1);
    EXPECT_TRUE(section.regionsTable.empty());
    // clearPointer lets go of the parts held by pointer; the by-value region stays.
    EXPECT_EQ(section.regionValueTable.size(), 1u);
}

TEST(Kq4Section, CopiesSharePartsAndReleaseThemOnce)
{
    CountedPart::destroyed = 0;
    // Held by pointer so that the original can be destroyed in the middle of the test while its
    // copy lives on.
    auto original = std::make_unique<Kq4Section>("S");
    auto* part = new CountedPart;
    original->addSec(part);
    // A second counted part in another list, which is why the final count is 2.
    original->pLineTable.push_back(std::make_shared<CountedPart>());
    original->cableAnchorTable.emplace_back();

    Kq4Section copy(*original);
    ASSERT_EQ(copy.regionsTable.size(), 1u);
    EXPECT_EQ(copy.regionsTable[0].get(), part);
    part->strTitle = "改";
    EXPECT_EQ(copy.regionsTable[0]->strTitle, "改");
    // Entries of this list are values, so the change stays in the copy, unlike the title set
    // through the shared part.
    copy.cableAnchorTable[0].strTitle = "只在副本";
    EXPECT_EQ(original->cableAnchorTable[0].strTitle, "");

    // Clearing the original lets go of its references only.
    original->clear();
    EXPECT_TRUE(original->regionsTable.empty());
    EXPECT_TRUE(original->cableAnchorTable.empty());
    // The copy still refers to both parts, so nothing may be destroyed yet.
    EXPECT_EQ(CountedPart::destroyed, 0);
    EXPECT_EQ(copy.regionsTable[0]->strTitle, "改");
    original.reset();
    EXPECT_EQ(CountedPart::destroyed, 0);

    // Moving copies: the source keeps its parts.
    Kq4Section moved(std::move(copy));
    EXPECT_EQ(copy.regionsTable.size(), 1u);
    EXPECT_EQ(moved.regionsTable[0].get(), part);

    // Assigning over a holder releases what it held last, once.
    copy = Kq4Section("T");
    // The moved-to section is now the last holder of both parts; overwriting it next releases
    // them.
    EXPECT_EQ(CountedPart::destroyed, 0);
    moved = copy;
    EXPECT_EQ(CountedPart::destroyed, 2);
    EXPECT_TRUE(moved.regionsTable.empty());
}

TEST(Kq4Section, ClearKeepsSingleValues)
{
    Kq4Section section("S");
    section.strTemMode = "升温,";
    section.baseData.splitNumber = 3;
    section.waveWebInfo.bValid = true;
    section.mainSectionValue.strSectionTitle = "主";
    // A temporary picks the by-value overload and ends up in regionValueTable, which clear()
    // leaves alone just as it does the title and the single records.
    section.addSec(RegionSection());
    section.stressCalPointTable.emplace_back();
    section.subSectionDefine.emplace_back();
    section.stiffeningRibTable.emplace_back();
    section.paramDataTable.emplace_back();
    section.clear();
    EXPECT_EQ(section.strTitle, "S");
    EXPECT_EQ(section.strTemMode, "升温,");
    EXPECT_EQ(section.baseData.splitNumber, 3);
    EXPECT_TRUE(section.waveWebInfo.bValid);
    EXPECT_EQ(section.mainSectionValue.strSectionTitle, "主");
    EXPECT_EQ(section.regionValueTable.size(), 1u);
    EXPECT_TRUE(section.stressCalPointTable.empty());
    EXPECT_TRUE(section.subSectionDefine.empty());
    EXPECT_TRUE(section.stiffeningRibTable.empty());
    EXPECT_TRUE(section.paramDataTable.empty());
}
