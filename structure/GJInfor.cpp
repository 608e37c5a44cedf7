#include "structure/GJInfor.h"

#include "core/Json.h"

namespace Spanwork {

namespace {

const Presence unchecked = Presence::Unchecked;

} // namespace

GJInfor::GJInfor() : checkType("钢筋砼梁"), GJTemplate("常规平面砼主梁"), referAxis("整体坐标系") {}

void to_json(json& j, const GJInfor& info)
{
    writeText(j, "name", info.name);
    writeText(j, "checkType", info.checkType);
    writeText(j, "GJTemplate", info.GJTemplate);
    writeValue(j, "weightFactor", info.weightFactor);
    writeValue(j, "loadAge", info.loadAge);
    writeValue(j, "calLength", info.calLength);
    writeValue(j, "calLength2", info.calLength2);
    writeValue(j, "beta", info.beta);
    writeText(j, "referAxis", info.referAxis);
    writeValue(j, "bvertGj", info.bvertGj);
    writeValue(j, "bVertSection", info.bVertSection);
    writeValue(j, "bMirrorSection", info.bMirrorSection);
    writeValue(j, "bShowJJL", info.bShowJJL);
}

void from_json(const json& j, GJInfor& info)
{
    readText(j, "name", info.name, unchecked);
    readText(j, "checkType", info.checkType, unchecked);
    readText(j, "GJTemplate", info.GJTemplate, unchecked);
    readValue(j, "weightFactor", info.weightFactor, unchecked);
    readValue(j, "loadAge", info.loadAge, unchecked);
    readValue(j, "calLength", info.calLength, unchecked);
    readValue(j, "calLength2", info.calLength2, unchecked);
    readValue(j, "beta", info.beta, unchecked);
    readText(j, "referAxis", info.referAxis, unchecked);
    readValue(j, "bvertGj", info.bvertGj, unchecked);
    readValue(j, "bVertSection", info.bVertSection, unchecked);
    readValue(j, "bMirrorSection", info.bMirrorSection, unchecked);
    readValue(j, "bShowJJL", info.bShowJJL);
}

void to_json(json& j, const LocationInfo& info)
{
    writeText(j, "controlLine", info.controlLine);
    writeRawText(j, "startPosition", info.startPosition);
    writeRawText(j, "endPosition", info.endPosition);
}

void from_json(const json& j, LocationInfo& info)
{
    readText(j, "controlLine", info.controlLine, unchecked);
    readRawText(j, "startPosition", info.startPosition, unchecked);
    readRawText(j, "endPosition", info.endPosition, unchecked);
}

void to_json(json& j, const DeckCrack& crack)
{
    writeValue(j, "startPosition", crack.startPosition);
    writeValue(j, "endPostion", crack.endPostion);
}

void from_json(const json& j, DeckCrack& crack)
{
    readValue(j, "startPosition", crack.startPosition, unchecked);
    readValue(j, "endPostion", crack.endPostion, unchecked);
}

void to_json(json& j, const ShearFactor& factor)
{
    writeValue(j, "pos", factor.pos);
    writeValue(j, "factor", factor.factor);
}

void from_json(const json& j, ShearFactor& factor)
{
    readValue(j, "pos", factor.pos, unchecked);
    readValue(j, "factor", factor.factor, unchecked);
}

void to_json(json& j, const StableFactorComposit& factor)
{
    writeValue(j, "checkNode", factor.checkNode);
    writeValue(j, "sideUnstableFactor", factor.sideUnstableFactor);
    writeValue(j, "MyBuck", factor.MyBuck);
}

void from_json(const json& j, StableFactorComposit& factor)
{
    readValue(j, "checkNode", factor.checkNode, unchecked);
    readValue(j, "sideUnstableFactor", factor.sideUnstableFactor, unchecked);
    readValue(j, "MyBuck", factor.MyBuck, unchecked);
}

void to_json(json& j, const StableFactorSteel& factor)
{
    writeText(j, "strName", factor.strName);
    writeValue(j, "calLength", factor.calLength);
    writeValue(j, "YRotFactor", factor.YRotFactor);
    writeValue(j, "MyFactor", factor.MyFactor);
    writeValue(j, "MyBuck", factor.MyBuck);
    writeValue(j, "ZRotFactor", factor.ZRotFactor);
    writeValue(j, "MzFactor", factor.MzFactor);
    writeValue(j, "MzBuck", factor.MzBuck);
}

void from_json(const json& j, StableFactorSteel& factor)
{
    readText(j, "strName", factor.strName, unchecked);
    readValue(j, "calLength", factor.calLength, unchecked);
    readValue(j, "YRotFactor", factor.YRotFactor, unchecked);
    readValue(j, "MyFactor", factor.MyFactor, unchecked);
    readValue(j, "MyBuck", factor.MyBuck, unchecked);
    readValue(j, "ZRotFactor", factor.ZRotFactor, unchecked);
    readValue(j, "MzFactor", factor.MzFactor, unchecked);
    readValue(j, "MzBuck", factor.MzBuck, unchecked);
}

void to_json(json& j, const Segment& segment)
{
    writeText(j, "name", segment.name);
    writeText(j, "direct", segment.direct);
    writeValue(j, "startNode", segment.startNode);
    writeValue(j, "endNode", segment.endNode);
    writeText(j, "GJName", segment.GJName);
}

void from_json(const json& j, Segment& segment)
{
    readText(j, "name", segment.name, unchecked);
    readText(j, "direct", segment.direct, unchecked);
    readValue(j, "startNode", segment.startNode, unchecked);
    readValue(j, "endNode", segment.endNode, unchecked);
    readText(j, "GJName", segment.GJName, unchecked);
}

} // namespace Spanwork
