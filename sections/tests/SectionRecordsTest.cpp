/*
 * Checks defaults, setters and the JSON form of the section records. A typical JSON case fills a
 * record, sends it through expectRoundTrip with a map from key to kind letter ('s' text, 'i'
 * integer, 'n' floating number, 'b' flag, 'a' list), and looks at members of the record read back.
 * Ids come from the shared KQSW_IDManager::maxID and running titles from counters, so the order
 * and number of objects built in a test decide the values it expects. Two tests each expect 支座位1
 * from their first support, so the title counters must stand at their start when a test begins.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "core/IDManager.h"
#include "core/tests/JsonTestSupport.h"
#include "sections/ConstructionJoint.h"
#include "sections/CorrugatedSteelWeb.h"
#include "sections/DimInfo.h"
#include "sections/Kq4SectionShape.h"
#include "sections/MBaseUIdata.h"
#include "sections/MRib.h"
#include "sections/SectionBaseData.h"
#include "sections/SteelPlateReinforce.h"
#include "sections/StressCalPoint.h"
#include "sections/SupportPosition.h"
#include "sections/TendonRelLine.h"
#include "sections/TorsionResistance.h"
#include "sections/TranSectionPropertyValue.h"
#include "sections/Trans_Rib.h"
#include "sections/ValidCalWidth.h"
#include "sections/tests/PartTestSupport.h"

using namespace parttest;
using jsontest::jsonErrorId;

namespace {

// Written, read into a default record and written again: the same object.
template <class R>
R expectRoundTrip(const R& record, const Kinds& kinds)
{
    const json j = writeRecord(record);
    // Kinds are compared apart from the values because the JSON library treats an integer 5 and a
    // floating 5.0 as equal. The comparison of the two objects below would miss a member that
    // changed its number type. The map also fixes the exact set of keys.
    EXPECT_EQ(kindsOf(j), kinds);
    const R back = readRecord<R>(j);
    // Comparing the JSON instead of the records needs no equality operator in R. A member may
    // therefore differ between record and back as long as both are written alike.
    EXPECT_EQ(writeRecord(back), j);
    return back;
}

// Erasing any one key makes the reader fail with type error 302.
template <class R>
void expectEveryKeyFetched(const R& record)
{
    // 302 is the library's error for a value of the wrong type, 403 the one for a missing key. A
    // reader that looks a key up with the non-const operator[] gets a null in its place and fails
    // only in the conversion, hence 302.
    const json j = writeRecord(record);
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Each round erases from a fresh copy, so exactly one key is missing, and the iterator
        // into j stays valid.
        json copy = j;
        copy.erase(it.key());
        EXPECT_EQ(jsonErrorId([&] { readRecord<R>(copy); }), 302) << it.key();
    }
}

// Binary mode keeps "\r\n" as it stands in the file on every platform. A file that cannot be
// opened gives an empty string, not an error.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(SectionBaseData, GradientTextAndIntegers)
{
    SectionBaseData data;
    EXPECT_EQ(data.beamLineX, "中点");
    EXPECT_EQ(data.beamLineY, "顶缘");
    EXPECT_EQ(data.strSecType, "自动判断");
    // The final ';' is the point of this text: the member keeps it, the written form drops it.
    data.strGradientCInfo = "d:100;t:200;";
    // setData has no argument for the gradient text, so the text set before must survive the call.
    data.setData("0", "顶缘", 0, "自动判断", 0, 0);
    EXPECT_EQ(data.strGradientCInfo, "d:100;t:200;");

    // The round trip holds although the member changes: data has "d:100;t:200;", the JSON and back
    // have "d:100;t:200", and writing the shortened text again cuts nothing more.
    const SectionBaseData back = expectRoundTrip(data, {{"beamLineX", 's'},
                                                        {"beamLineY", 's'},
                                                        {"splitNumber", 'i'},
                                                        {"strSecType", 's'},
                                                        {"strGradientCInfo", 's'},
                                                        {"bAutoSortPoint", 'i'},
                                                        {"neutralAxisType", 'i'}});
    const json j = writeRecord(data);
    EXPECT_EQ(j["strGradientCInfo"], "d:100;t:200");
    EXPECT_EQ(j["bAutoSortPoint"], 0);
    // JSON text is UTF-8, so the written value is compared with a u8 literal, while members are
    // compared with plain literals in the execution character set. The u8 literals must be plain
    // char arrays, as they are before C++20.
    EXPECT_EQ(j["beamLineY"], u8"顶缘");
    EXPECT_EQ(writeRecord(data)["strGradientCInfo"], "d:100;t:200"); // writing left the member alone
    EXPECT_EQ(back.strGradientCInfo, "d:100;t:200");
    EXPECT_EQ(back.beamLineY, "顶缘");
    // An empty gradient text has no last character to drop and must come out empty.
    EXPECT_EQ(writeRecord(SectionBaseData())["strGradientCInfo"], "");
    expectEveryKeyFetched(data);
}

TEST(TranSubSectionInfo, DefaultsSettersAndJson)
{
    TranSubSectionInfo info;
    EXPECT_EQ(info.strSectionFlag, "主截面");
    EXPECT_EQ(info.structureOrder, "1");
    EXPECT_EQ(info.effectiveWidthMode, "全部有效");
    EXPECT_EQ(info.effectiveWidthType, "上下缘");
    EXPECT_EQ(info.nDefaultNumber, 5);
    EXPECT_EQ(info.reinforceSection, "不加固");

    // The three-argument form leaves structureOrder at its default "1". The joined text checks all
    // four members at once: "SL" + "C50" + "公路箱梁" + "1".
    info.setData("SL", "C50", "公路箱梁");
    EXPECT_EQ(info.strSectionFlag + info.strMat + info.effectiveWidthMode + info.structureOrder, "SLC50公路箱梁1");
    // Neither setData form takes matAge, so 28 set here must outlast the long call below.
    info.matAge = 28;
    // The last argument arrives as the number 12 and is held as the text "12", which is also why
    // its JSON kind is 's'.
    info.setData("SR", "C40", "2,3", "公路T梁", "上缘", 7, 1.5, 12);
    EXPECT_EQ(info.reinforceSection, "12");
    EXPECT_EQ(info.matAge, 28.0);
    EXPECT_EQ(info.atmoLength, 1.5);

    const TranSubSectionInfo back = expectRoundTrip(info, {{"strSectionFlag", 's'},
                                                           {"strMat", 's'},
                                                           {"structureOrder", 's'},
                                                           {"effectiveWidthMode", 's'},
                                                           {"effectiveWidthType", 's'},
                                                           {"nDefaultNumber", 'i'},
                                                           {"atmoLength", 'n'},
                                                           {"reinforceSection", 's'},
                                                           {"matAge", 'n'}});
    EXPECT_EQ(back.effectiveWidthType, "上缘");
    EXPECT_EQ(writeRecord(TranSubSectionInfo())["strSectionFlag"], u8"主截面");

    // Members read before the failing key keep their new values.
    json j = writeRecord(info);
    j.erase("matAge");
    TranSubSectionInfo partial;
    EXPECT_EQ(jsonErrorId([&] { partial.fromJson(j); }), 302);
    EXPECT_EQ(partial.strSectionFlag, "SR");
    EXPECT_EQ(partial.reinforceSection, "12");
    // matAge belongs to the erased key, so its default 0 stays. A failed fromJson leaves a mix of
    // new and old members, and a caller that needs the old record afterwards must read into a
    // copy.
    EXPECT_EQ(partial.matAge, 0.0);
}

TEST(SectionPointRecords, RunningTitlesAndIDs)
{
    // maxID is the id the next object will get, not the last one given out: p1.id equals before.
    // The default record inside readRecord takes before + 1, so p3 gets before + 2.
    const int64_t before = KQSW_IDManager::maxID;
    StressCalPoint p1;
    json j = writeRecord(p1);
    const StressCalPoint read = readRecord<StressCalPoint>(j); // the reader's default advances too
    StressCalPoint p3;
    EXPECT_EQ(p1.strTitle, "应力点1");
    EXPECT_EQ(p3.strTitle, "应力点3");
    EXPECT_EQ(read.strTitle, "应力点1");
    EXPECT_EQ(read.id, p1.id);
    EXPECT_EQ(p1.id, before);
    EXPECT_EQ(p3.id, before + 2);

    // Each class numbers its own titles, so supports begin at 1 although three stress points exist
    // by now. Temporaries count as well.
    EXPECT_EQ(SupportPosition().strTitle, "支座位1");
    EXPECT_EQ(SupportPosition().strTitle, "支座位2");
    EXPECT_EQ(TendonRelLine().strTitle, "钢束位1");
    // A copy takes over title and id and moves no counter, which is why the next new point is
    // number 4 and not 5.
    const StressCalPoint copy(p3);
    EXPECT_EQ(copy.strTitle, "应力点3");
    EXPECT_EQ(copy.id, p3.id);
    EXPECT_EQ(StressCalPoint().strTitle, "应力点4");

    // Width lines: the constructor moves no counter; setType picks one of three.
    const int64_t next = KQSW_IDManager::maxID;
    ValidCalWidth w;
    EXPECT_EQ(w.id, next);
    EXPECT_EQ(w.strTitle, "");
    // The counters are one for 悬臂线, one for 腹板线 and one for everything else. That is why 其他线 gets
    // 2 after 分梁线1. The last two rows give the type as UTF-8 and must go on with the same
    // counters, at 3 and 2.
    const struct {
        std::string type;
        std::string title;
    } lines[] = {{"悬臂线", "悬臂线1"},       {"悬臂线", "悬臂线2"}, {"腹板线", "腹板线1"},
                 {"分梁线", "分梁线1"},       {"其他线", "其他线2"}, {u8"悬臂线", std::string(u8"悬臂线") + "3"},
                 {u8"腹板线", std::string(u8"腹板线") + "2"}};
    for (const auto& l : lines) {
        // One object is enough, since each call numbers anew, even when the type does not change:
        // 悬臂线 twice gives 1 and then 2.
        w.setType(l.type);
        EXPECT_EQ(w.strTitle, l.title);
        EXPECT_EQ(w.controlLineType, l.type);
    }
}

TEST(SectionPointRecords, StressPointSetData)
{
    StressCalPoint p;
    // The texts are parsed as std::stod does it: leading blanks are skipped and whatever follows
    // the number is ignored, so "12.5a" gives 12.5 and "  -3" gives -3.
    p.setData("12.5a", "  -3");
    EXPECT_EQ(p.dx, 12.5);
    EXPECT_EQ(p.dy, -3.0);
    // In the second row x is a valid 1 and only y fails, yet dx must still be 12.5 afterwards.
    // Both texts have to be parsed before either number is stored. 1e400 is beyond the range of a
    // double.
    const struct {
        const char* x;
        const char* y;
        const char* message;
    } failures[] = {{"B/2", "1", "invalid stod argument"}, {"1", "", "invalid stod argument"},
                    {"1e400", "1", "stod argument out of range"}};
    for (const auto& f : failures) {
        try {
            p.setData(f.x, f.y);
            ADD_FAILURE() << f.x;
        } catch (const std::logic_error& e) {
            // The standard leaves the text of what() to the library, so a bare std::stod need not
            // give these messages. Both exception types it throws derive from std::logic_error, so
            // one handler is enough.
            EXPECT_EQ(std::string(e.what()), f.message);
        }
        // The texts are stored first; the numbers keep their values.
        EXPECT_EQ(p.posX, f.x);
        EXPECT_EQ(p.posY, f.y);
        EXPECT_EQ(p.dx, 12.5);
        EXPECT_EQ(p.dy, -3.0);
    }
    // With numbers given, the texts are stored without being parsed, so expressions such as "B/2"
    // are accepted here and refused by the two-argument form.
    p.setData("B/2", "H", 1, 2);
    EXPECT_EQ(p.posX + p.posY, "B/2H");
    EXPECT_EQ(p.dx + p.dy, 3.0);
}

TEST(SectionPointRecords, Json)
{
    StressCalPoint stress;
    stress.setTitle("腹板应力点");
    stress.applySection = "主截面";
    stress.setData("B/2", "-H", 100, -200);
    stress.bAutoCalcShear = true;
    const StressCalPoint stressBack = expectRoundTrip(stress, {{"strTitle", 's'},
                                                               {"applySection", 's'},
                                                               {"posX", 's'},
                                                               {"posY", 's'},
                                                               {"dx", 'n'},
                                                               {"dy", 'n'},
                                                               {"bCalMain", 'b'},
                                                               {"bAutoCalcShear", 'b'},
                                                               {"id", 'i'}});
    EXPECT_EQ(stressBack.strTitle, "腹板应力点");
    EXPECT_EQ(stressBack.applySection, "主截面");
    expectEveryKeyFetched(stress);

    SupportPosition support;
    support.setSupportPos("-1000", "-H");
    const SupportPosition supportBack =
        expectRoundTrip(support, {{"id", 'i'}, {"strTitle", 's'}, {"posX", 's'}, {"posY", 's'}});
    EXPECT_EQ(supportBack.strTitle, "支座位1");
    // id and posX are read before posY fails, so they change while posY keeps the marker "old".
    json noPosY = writeRecord(support);
    noPosY.erase("posY");
    SupportPosition partial;
    partial.posY = "old";
    EXPECT_EQ(jsonErrorId([&] { partial.fromJson(noPosY); }), 302);
    EXPECT_EQ(partial.id, support.id);
    EXPECT_EQ(partial.posX, "-1000");
    EXPECT_EQ(partial.posY, "old");

    TendonRelLine line;
    EXPECT_EQ(line.strType, "横竖向布置");
    line.setData("横向布置", "0", "-200", 12.5);
    // The two-argument form sets only the position; type and angle must remain from the call
    // before.
    line.setData("10", "20");
    EXPECT_EQ(line.strType, "横向布置");
    EXPECT_EQ(line.strAngle, 12.5);
    const TendonRelLine lineBack = expectRoundTrip(
        line, {{"id", 'i'}, {"strTitle", 's'}, {"strType", 's'}, {"posX", 's'}, {"posY", 's'}, {"strAngle", 'n'}});
    EXPECT_EQ(lineBack.strAngle, 12.5);
    EXPECT_EQ(lineBack.strType, "横向布置");

    ValidCalWidth width;
    const json jw = writeRecord(width);
    EXPECT_EQ(jw["posType"], u8"自动");
    EXPECT_EQ(jw["strBH"], "100");
    EXPECT_EQ(jw["bIn"], true);
    EXPECT_EQ(jw["ltW"], "0");
    width.setType("腹板线");
    width.setData(2.5, "B/2", "B");
    // The order of the two calls matters: this one replaces strX by "W" and keeps dx at 2.5. The
    // other way round strX would end as "B/2".
    width.setData("W", "BW");
    width.applyPart = "顶板";
    // A whole number on purpose: bh must still be written as a floating value, apart from its text
    // partner strBH.
    width.bh = 1;
    const ValidCalWidth widthBack = expectRoundTrip(
        width, {{"id", 'i'},     {"strTitle", 's'}, {"controlLineType", 's'}, {"dx", 'n'},    {"strX", 's'},
                {"strBX", 's'},  {"posType", 's'},  {"boxW", 's'},            {"boxBW", 's'}, {"ltW", 's'},
                {"rtW", 's'},    {"lbW", 's'},      {"rbW", 's'},             {"applyPart", 's'},
                {"bh", 'n'},     {"hh", 'n'},       {"hf", 'n'},              {"strBH", 's'}, {"strHH", 's'},
                {"strHF", 's'},  {"bIn", 'b'}});
    EXPECT_EQ(widthBack.strTitle, "腹板线1");
    EXPECT_EQ(widthBack.applyPart, "顶板");
    EXPECT_EQ(widthBack.dx, 2.5);
    EXPECT_EQ(widthBack.strX, "W");
}

TEST(SectionRecords, DimensionInstallJointTorsion)
{
    const DimInfo dim;
    // Seven defaults are compared as one joined text, so a failure shows the whole and not the
    // member at fault.
    EXPECT_EQ(dim.strName + dim.dimType + dim.beginRegion + dim.beginIndex + dim.endRegion + dim.endIndex +
                  dim.strValue,
              "tyttteul");
    expectRoundTrip(dim, {{"strName", 's'},
                          {"dimType", 's'},
                          {"beginRegion", 's'},
                          {"beginIndex", 's'},
                          {"endRegion", 's'},
                          {"endIndex", 's'},
                          {"strValue", 's'}});
    json badDim = writeRecord(dim);
    // A present key of the wrong type fails like a missing one; a number is not turned into text.
    badDim["strValue"] = 5;
    EXPECT_EQ(jsonErrorId([&] { readRecord<DimInfo>(badDim); }), 302);

    const InstallInfo install;
    EXPECT_EQ(install.order, 88);
    EXPECT_EQ(install.strFlag + install.install, "cccc");
    expectRoundTrip(install, {{"strFlag", 's'}, {"order", 'i'}, {"install", 's'}});

    const int64_t next = KQSW_IDManager::maxID;
    ConstructionJoint joint;
    EXPECT_EQ(joint.id, next);
    EXPECT_EQ(joint.applySection, "主截面");
    EXPECT_TRUE(joint.bToLeft);
    joint.strTitle = "湿接缝";
    // setData has no argument for the title and must neither clear it nor draw a new id.
    joint.setData(false, "SL", "B/2-100", "主截面");
    EXPECT_EQ(joint.strTitle, "湿接缝");
    EXPECT_EQ(joint.id, next);
    const ConstructionJoint jointBack = expectRoundTrip(joint, {{"strTitle", 's'},
                                                                {"applySection", 's'},
                                                                {"bToLeft", 'b'},
                                                                {"subSectionName", 's'},
                                                                {"strPos", 's'},
                                                                {"id", 'i'}});
    EXPECT_EQ(jointBack.id, joint.id);
    EXPECT_FALSE(jointBack.bToLeft);
    EXPECT_EQ(writeRecord(ConstructionJoint())["applySection"], u8"主截面");

    TorsionResistance torsion;
    EXPECT_EQ(torsion.strType, "不计算");
    // Eleven defaults joined in this order. stirrupMat and zjMat are not among them, so their
    // defaults are not fixed here.
    EXPECT_EQ(torsion.height + torsion.width + torsion.top + torsion.bot + torsion.web + torsion.coreWidth +
                  torsion.coreHeight + torsion.stirrupD + torsion.stirrupDist + torsion.zjd + torsion.zjcount,
              "10001000200200200500500241003210");
    // Thirteen texts go into a record of fourteen members, so one has no argument of its own. The
    // distinct digits reveal shifted arguments: bot must get "3" and web "4".
    torsion.addData("计算", "1", "2", "3", "4", "5", "6", "HRB400", "HPB300", "7", "8", "9", "10");
    EXPECT_EQ(torsion.bot, "3");
    EXPECT_EQ(torsion.web, "4");
    EXPECT_EQ(torsion.zjMat, "HPB300");
    EXPECT_EQ(torsion.zjcount, "10");
    Kinds torsionKinds;
    for (const char* key : {"strType", "height", "width", "top", "bot", "web", "coreWidth", "coreHeight",
                            "stirrupMat", "zjMat", "stirrupD", "stirrupDist", "zjd", "zjcount"})
        torsionKinds[key] = 's';
    const TorsionResistance torsionBack = expectRoundTrip(torsion, torsionKinds);
    EXPECT_EQ(torsionBack.stirrupMat, "HRB400");
    expectEveryKeyFetched(torsion);
}

TEST(SectionRecords, RecordFiles)
{
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/torsion_record.json";
    // A file left by an earlier run must not stand in for the one written below.
    std::remove(path.c_str());
    TorsionResistance torsion;
    torsion.writeToFile(path);
    // The expected file is the dump with an indent of four and one final line end, with each "\n"
    // turned into "\r\n". Line ends inside values cannot be hit, because the dump writes them as
    // escapes.
    std::string expected = writeRecord(torsion).dump(4) + "\n";
    std::string crlf;
    for (char c : expected)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(fileBytes(path), crlf);
    EXPECT_NE(fileBytes(path).find(u8"\"strType\": \"不计算\""), std::string::npos);

    // A second write replaces the first.
    torsion.height = "2000";
    torsion.writeToFile(path);
    EXPECT_NE(fileBytes(path).find("\"height\": \"2000\""), std::string::npos);
    EXPECT_EQ(fileBytes(path).find("\"height\": \"1000\""), std::string::npos);

    const std::string jointPath = dir + "/joint_record.json";
    ConstructionJoint joint;
    joint.writeToFile(jointPath);
    const std::string text = fileBytes(jointPath);
    EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
    // A carriage return is white space in JSON, so the file parses back as it is.
    EXPECT_EQ(json::parse(text)["id"], joint.id);

    // The directory does not exist. Writing must report that by an exception and must not create
    // it.
    const std::string missing = dir + "/no_such_dir_for_records/joint.json";
    EXPECT_THROW(joint.writeToFile(missing), std::system_error);
    EXPECT_THROW(torsion.writeToFile(missing), std::system_error);
    std::remove(path.c_str());
    std::remove(jointPath.c_str());
}

TEST(SectionRecords, StrengtheningAndWebRecords)
{
    SteelPlateReinforce plate;
    plate.mat = "Q345";
    // addData does not take the material, so mat set before must stay.
    plate.addData("测试", "20", "300", "0", "2", "100", "0", "L");
    EXPECT_EQ(plate.mat, "Q345");
    Kinds plateKinds;
    for (const char* key : {"strFlag", "thickness", "width", "angle", "count", "dist", "beginPos", "endPos", "mat"})
        plateKinds[key] = 's';
    const SteelPlateReinforce plateBack = expectRoundTrip(plate, plateKinds);
    // The key strFlag is filled from the member strType, and reading puts it back there; key and
    // member names differ in this record.
    EXPECT_EQ(writeRecord(plate)["strFlag"], u8"测试");
    EXPECT_EQ(plateBack.strType, "测试");
    EXPECT_EQ(plateBack.mat, "Q345");
    json noMat = writeRecord(plate);
    noMat.erase("mat");
    SteelPlateReinforce partial;
    EXPECT_EQ(jsonErrorId([&] { partial.fromJson(noMat); }), 302);
    EXPECT_EQ(partial.endPos, "L");

    FiberboardReinforce sheet;
    sheet.mat = "CFRP";
    sheet.addData("碳纤维", "0.167", "200", "0", "2", "10", "20", "30", "3", "250", "0", "L");
    EXPECT_EQ(sheet.mat, "CFRP");
    EXPECT_EQ(sheet.topToEdgeDist, "30");
    const json js = writeRecord(sheet);
    // Thirteen keys: the twelve texts of addData and mat.
    EXPECT_EQ(js.size(), 13u);
    EXPECT_EQ(readRecord<FiberboardReinforce>(js).strFlag, "碳纤维");
    expectEveryKeyFetched(sheet);

    PasteBendingSection bending;
    // Unlike the records with running ids, this one starts at 0 and takes its id from the caller.
    EXPECT_EQ(bending.id, 0);
    bending.id = 4711;
    bending.addData("粘贴", "10", "200", "-H", "0", "L");
    EXPECT_EQ(bending.id, 4711);
    expectRoundTrip(bending, {{"strFlag", 's'},
                              {"thickness", 's'},
                              {"width", 's'},
                              {"verticalPos", 's'},
                              {"beginPos", 's'},
                              {"endPos", 's'},
                              {"id", 'i'}});
    json floatID = writeRecord(bending);
    // A whole floating number is accepted as an id. The library's own conversion would turn 12.9
    // into 12, so the reader has to check the value before it converts.
    floatID["id"] = 12.0;
    EXPECT_EQ(readRecord<PasteBendingSection>(floatID).id, 12);
    floatID["id"] = 12.9; // refused rather than cut
    EXPECT_THROW(readRecord<PasteBendingSection>(floatID), json::type_error);

    CorrugatedSteelWeb web;
    // Seven texts for ten members: m_b0, m_tw and m_cw get none and keep "200", while the first
    // goes to m_h0 and the last to m_dw.
    web.setData(true, "1", "2", "3", "4", "5", "6", "7");
    EXPECT_EQ(web.m_b0 + web.m_tw + web.m_cw, "200200200");
    EXPECT_EQ(web.m_h0 + web.m_dw, "17");
    web.m_MatInfo = "钢材";
    web.m_num = 3;
    Kinds webKinds{{"bValid", 'b'}, {"m_num", 'i'}, {"m_MatInfo", 's'}};
    for (const char* key : {"m_b0", "m_h0", "m_t3", "m_t4", "m_tw", "m_hw", "m_aw", "m_bw", "m_cw", "m_dw"})
        webKinds[key] = 's';
    const CorrugatedSteelWeb webBack = expectRoundTrip(web, webKinds);
    EXPECT_EQ(webBack.m_MatInfo, "钢材");
    EXPECT_TRUE(webBack.bValid);
    json intFlag = writeRecord(web);
    intFlag["bValid"] = 1;
    EXPECT_EQ(jsonErrorId([&] { readRecord<CorrugatedSteelWeb>(intFlag); }), 302);

    TranSectionPropertyValue values;
    values.strSectionTitle = "主截面";
    // An empty list writes no key at all, and reading such an object gives an empty list again.
    EXPECT_EQ(kindsOf(writeRecord(values)), (Kinds{{"strSectionTitle", 's'}}));
    EXPECT_TRUE(readRecord<TranSectionPropertyValue>(writeRecord(values)).propertyValues.empty());
    values.propertyValues = {"a"};
    json existing = json::parse(R"({"propertyValues":["x"]})");
    // toJson appends to an array that is already there: "x" stays and "a" follows. Writing twice
    // into one object would double the list, so callers start with a fresh object.
    values.toJson(existing);
    EXPECT_EQ(existing["propertyValues"], json::parse(R"(["x","a"])"));
    TranSectionPropertyValue held;
    held.propertyValues = {"old", "older", "oldest"};
    json two = json::parse(R"({"strSectionTitle":"S","propertyValues":["1","2"]})");
    // Reading replaces the list, so three old values become the two from the file.
    held.fromJson(two);
    EXPECT_EQ(held.propertyValues, (std::vector<std::string>{"1", "2"}));
    // A missing key and a null both clear the list without an error, unlike the required keys of
    // the other records.
    for (const char* text : {R"({"strSectionTitle":"S"})", R"({"strSectionTitle":"S","propertyValues":null})"}) {
        json j = json::parse(text);
        held.fromJson(j);
        EXPECT_TRUE(held.propertyValues.empty()) << text;
    }
    json notObject = "text";
    // 305 comes from looking up a key in a value that is not an object, 308 below from appending
    // to one that is not an array.
    EXPECT_EQ(jsonErrorId([&] { held.fromJson(notObject); }), 305);
    json badArray = json::parse(R"({"propertyValues":5})");
    EXPECT_EQ(jsonErrorId([&] { values.toJson(badArray); }), 308);
}

TEST(SectionRecords, RibRecords)
{
    Trans_Rib rib;
    rib.addData("板肋JA", 0, 160, 12, 0, 0, 0);
    EXPECT_EQ(rib.className, "PlateRib");
    rib.addData("x", 7, 1, 2, 3, 4, 5);
    EXPECT_EQ(rib.className, "PlateRib");
    EXPECT_EQ(Trans_Rib().m_bLeftDir, 1);

    // No parameters: no key, and reading gives an empty list.
    const json empty = writeRecord(rib);
    EXPECT_FALSE(empty.contains("m_Parameters"));
    // Thirteen keys without parameters, fourteen with m_Parameters in the map below.
    EXPECT_EQ(empty.size(), 13u);
    EXPECT_TRUE(readRecord<Trans_Rib>(empty).m_Parameters.empty());

    rib.addParameters(12.0);
    rib.addParameters(std::string("(120) - (20)"));
    Trans_CSectionCoorValue_UI value;
    value.addCoorValue("170", "Uf")->m_bFlag = 1;
    rib.addParameters(&value);
    // A null pointer adds nothing, so four calls leave three entries. The number 12.0 is kept as
    // text with six decimals.
    rib.addParameters(static_cast<Trans_CSectionCoorValue_UI*>(nullptr));
    ASSERT_EQ(rib.m_Parameters.size(), 3u);
    EXPECT_EQ(rib.m_Parameters[0].m_strExp, "12.000000");
    rib.m_strTitle = "闭口加劲肋";
    rib.m_strThick = "8";
    json j = writeRecord(rib);
    EXPECT_EQ(kindsOf(j), (Kinds{{"m_bSymetric", 'i'},
                                 {"m_bLeftDir", 'i'},
                                 {"m_locateType", 'i'},
                                 {"m_dthick", 'n'},
                                 {"m_strTitle", 's'},
                                 {"m_bBDWY", 'i'},
                                 {"m_Parameters", 'a'},
                                 {"m_hs", 'n'},
                                 {"m_ts", 'n'},
                                 {"m_bs0", 'n'},
                                 {"m_ts0", 'n'},
                                 {"className", 's'},
                                 {"m_nType", 'i'},
                                 {"m_strThick", 's'}}));
    Trans_Rib twice;
    twice.fromJson(j);
    // The second read must clear the list first; otherwise there would be six entries.
    twice.fromJson(j);
    EXPECT_EQ(twice.m_Parameters.size(), 3u);
    EXPECT_EQ(twice.m_strTitle, "闭口加劲肋");
    EXPECT_EQ(writeRecord(twice), j);
    json missingValueKey = j;
    // Keys inside each parameter are required too, not only those of the rib.
    missingValueKey["m_Parameters"][1].erase("m_bFlag");
    EXPECT_EQ(jsonErrorId([&] { readRecord<Trans_Rib>(missingValueKey); }), 302);
    json missingScalar = j;
    missingScalar.erase("m_nType");
    EXPECT_EQ(jsonErrorId([&] { readRecord<Trans_Rib>(missingScalar); }), 302);

    const int64_t next = KQSW_IDManager::maxID;
    Spanwork::MBaseUIdata data;
    EXPECT_EQ(data.id, next);
    Spanwork::MBaseUIdata other;
    // Assignment copies the id, so two objects can share one; only construction draws a new
    // number.
    other = data;
    EXPECT_EQ(other.id, data.id);
    json jd;
    to_json(jd, data);
    EXPECT_EQ(jd, json({{"id", data.id}}));
    Spanwork::MBaseUIdata back;
    from_json(jd, back);
    EXPECT_EQ(back.id, data.id);
    // This reader reports a missing key as such, 403, where the fromJson members above give 302.
    EXPECT_EQ(jsonErrorId([&] { from_json(json::object(), back); }), 403);
}

TEST(Kq4SectionShape, DefaultsAndCopies)
{
    Kq4SectionShape shape;
    EXPECT_EQ(shape.shapeName, "");
    EXPECT_TRUE(shape.regionList.empty());
    EXPECT_TRUE(shape.anchorPoints.empty());
    EXPECT_TRUE(shape.supportPoints.empty());
    shape.regionList.push_back({true, "顶板", {Vec3d(1, 2, 0)}});
    shape.supportPoints["支座位1"] = Vec3d(0, -1, 0);
    // The copy has its own regions and points. It is const, so the map must be read with at(),
    // since operator[] could insert.
    const Kq4SectionShape copy(shape);
    ASSERT_EQ(copy.regionList.size(), 1u);
    EXPECT_TRUE(copy.regionList[0].bSolid);
    EXPECT_EQ(copy.regionList[0].pointList[0].y, 2.0);
    EXPECT_EQ(copy.supportPoints.at("支座位1").y, -1.0);
}
