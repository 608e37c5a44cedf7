/*
 * Reads the polylines on one layer of an ASCII DXF drawing and works out the lengths of their
 * segments. Getbasedata takes the file through a chain of steps: bytes, lines, groups of code and
 * value, decoded values, then entities marked with their section and block. It returns the
 * coordinates still as texts; CalculateSpans and CalculateLength parse such texts through
 * polylineVertices. Input that can't be used ends in a BuildError which names the file and line,
 * or the polyline and vertex.
 */
#include "girderdesk/ReadDXF.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include "core/Text.h"
#include "girderdesk/BuildError.h"
#include "girderdesk/FileErrors.h"
#include "girderdesk/Numbers.h"
#include "girderdesk/TextLines.h"

namespace Girderdesk {

namespace {

// One group of the file: its code and its value, with the line number of the
// code (from 1).
struct Group {
    int code;
    std::string value;
    std::size_t line;
};

std::string lineText(std::size_t line) { return "第" + numberText(static_cast<long long>(line)) + "行"; }

std::string fileText(const std::string& path) { return "“" + path + "”"; }

[[noreturn]] void notDxf(const std::string& path, const std::string& why)
{
    throw BuildError("不是有效的ASCII DXF文件：" + fileText(path) + why);
}

std::string systemMessage(int error) { return systemErrorText(std::error_code(error, std::generic_category())); }

std::string readBytes(const std::string& path)
{
    // The file is closed on every way out, exceptions included; for a null pointer the deleter
    // isn't called.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        // Kept at once, because building the message could change errno.
        const int error = errno;
        throw BuildError("无法打开dxf文件" + fileText(path) + "：" + systemMessage(error));
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        const int error = errno;
        // A short read means either the end of the file or a failure, and only ferror tells them
        // apart.
        if (n < sizeof buffer && std::ferror(file.get()))
            throw BuildError("无法读取dxf文件" + fileText(path) + "：" + systemMessage(error));
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    return bytes;
}

bool isAscii(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Stripping an ASCII text by the same set as trimSpace, without decoding it.
std::string asciiTrim(const std::string& text)
{
    const char* const space = " \t\n\v\f\r";
    const std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(space) - begin + 1);
}

bool readCode(const std::string& line, int& code)
{
    // from_chars skips no blanks, so padded codes such as "  0" are trimmed first. The number must
    // also use up the whole text, which refuses "10a" and "1.5".
    const std::string text = asciiTrim(line);
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, code);
    return !text.empty() && result.ec == std::errc() && result.ptr == last;
}

// The groups up to and including "0 / EOF"; whatever follows it is not read.
std::vector<Group> readGroups(const std::string& path, const std::vector<std::string>& lines)
{
    std::vector<Group> groups;
    // Codes and values alternate, so i is always the index of a code, i + 1 its line number from 1
    // and i + 2 that of its value. Without an "EOF" group the reading runs to the last line.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        int code = 0;
        if (!readCode(lines[i], code))
            notDxf(path, lineText(i + 1) + "应为整数组码");
        if (i + 1 == lines.size())
            notDxf(path, lineText(i + 1) + "的组码之后缺少值");
        groups.push_back({code, lines[i + 1], i + 1});
        if (code == 0 && asciiTrim(lines[i + 1]) == "EOF")
            break;
    }
    if (groups.empty())
        notDxf(path, "是空文件");
    return groups;
}

// The DXF format's own rule: text is UTF-8 from release 2007 (AC1021) on.
bool isUtf8Release(const std::vector<Group>& groups)
{
    for (std::size_t k = 0; k + 1 < groups.size(); ++k) {
        // A header variable is a group 9 with its name, and its value is the group after it:
        // "$ACADVER" followed by code 1 and "AC1032" gives release 1032, so UTF-8. A version that
        // is absent or can't be read gives false, and decodeValues then takes the text as CP936.
        if (groups[k].code != 9 || asciiTrim(groups[k].value) != "$ACADVER")
            continue;
        if (groups[k + 1].code != 1)
            return false;
        const std::string version = asciiTrim(groups[k + 1].value);
        int release = 0;
        const char* last = version.data() + version.size();
        // Must come before the parsing below, as it guarantees the two characters that are skipped
        // there.
        if (version.compare(0, 2, "AC") != 0)
            return false;
        const auto result = std::from_chars(version.data() + 2, last, release);
        return result.ec == std::errc() && result.ptr == last && release >= 1021;
    }
    return false;
}

// Each value decoded strictly to UTF-8 and stripped. ASCII reads the same in
// both encodings and needs no conversion.
void decodeValues(const std::string& path, std::vector<Group>& groups)
{
    const bool utf8 = isUtf8Release(groups);
    for (Group& g : groups) {
        if (isAscii(g.value)) {
            g.value = asciiTrim(g.value);
            continue;
        }
        // Group::line is the line of the code; the value stands one line further down.
        const std::string where = "dxf文件" + fileText(path) + lineText(g.line + 1);
        if (utf8) {
            if (!isUtf8Text(g.value))
                throw BuildError(where + "不是有效的UTF-8文本（2007及以后版本的DXF文件为UTF-8编码）");
        } else {
            Spanwork::StrictConversion converted = Spanwork::convertStrict(g.value, "CP936", "UTF-8");
            if (converted.error != 0)
                throw BuildError(where + "含有GBK（代码页936）中无效的字节序列");
            g.value = std::move(converted.text);
        }
        g.value = trimSpace(g.value);
    }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "\U+XXXX" stands for a character that the file's code page lacks.
std::string decodeUnicodeEscapes(const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The length is tested before the four digits are looked at, so an escape cut off at the
        // end is never read past. "\U+4E3B" is seven characters long and becomes the single
        // character 主.
        if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() && isHex(text[i + 3]) && isHex(text[i + 4])
            && isHex(text[i + 5]) && isHex(text[i + 6])) {
            unsigned value = 0;
            std::from_chars(text.data() + i + 3, text.data() + i + 7, value, 16);
            // Surrogate halves are no characters and have no valid UTF-8 form, so such an escape
            // stays in the text as written.
            if (value < 0xD800 || value > 0xDFFF) {
                appendUtf8(out, static_cast<char32_t>(value));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// One entity: its type and groups, up to the next group 0.
struct Entity {
    std::string type;
    std::size_t line = 0; // of its type
    // These point into the vector given to readEntities, which must outlive the entity and must
    // not grow or shrink meanwhile. The group 0 that opens the entity isn't among them.
    std::vector<const Group*> groups;

    // The first value of a code, decoded as a name; empty when absent.
    std::string name(int code) const
    {
        for (const Group* g : groups)
            if (g->code == code)
                return decodeUnicodeEscapes(g->value);
        return std::string();
    }
};

// Entities in file order, each with the section and the block it stands in.
struct Placed {
    Entity entity;
    std::string section;
    std::string block; // inside BLOCKS: the block being defined
};

std::vector<Placed> readEntities(const std::vector<Group>& groups)
{
    std::vector<Placed> out;
    std::string section, block;
    for (const Group& g : groups) {
        if (g.code == 0) {
            // The name of a SECTION or BLOCK is in a group 2 after it, so it is known only once
            // the next entity begins. The state is therefore brought up to date here, from the
            // entity just completed: after "0 SECTION, 2 ENTITIES" the SECTION itself is placed in
            // no section, and the entity following it in ENTITIES.
            if (!out.empty()) {
                const Entity& last = out.back().entity;
                if (last.type == "SECTION")
                    section = last.name(2);
                else if (last.type == "BLOCK")
                    block = last.name(2);
            }
            if (g.value == "ENDSEC")
                section.clear();
            // The end of a section closes an open block too, so a lacking ENDBLK can't carry the
            // block's name into the next section. As this runs before the push, ENDBLK itself
            // belongs to no block.
            if (g.value == "ENDBLK" || g.value == "ENDSEC")
                block.clear();
            out.push_back({{g.value, g.line, {}}, section, block});
        } else if (!out.empty()) {
            out.back().entity.groups.push_back(&g);
        }
    }
    return out;
}

// Whether block (or a block it inserts) holds a polyline on layer, where
// entities on layer "0" take the layer of the insert that places them.
bool blockDrawsOn(const std::multimap<std::string, const Placed*>& blocks, const std::string& block,
                  const std::string& insertLayer, const std::string& layer, std::vector<std::string>& open)
{
    // open lists the blocks on the way down to this one. A block that inserts itself, directly or
    // through others, would otherwise recurse without end.
    if (std::find(open.begin(), open.end(), block) != open.end())
        return false;
    open.push_back(block);
    bool found = false;
    const auto range = blocks.equal_range(block);
    for (auto it = range.first; it != range.second && !found; ++it) {
        const Entity& e = it->second->entity;
        std::string own = e.name(8);
        // The layer is passed down through nested inserts: with an outer insert on layer A, an
        // inner insert on "0" and a polyline on "0", the polyline counts as drawn on A.
        if (own == "0")
            own = insertLayer;
        if (e.type == "LWPOLYLINE")
            found = own == layer;
        else if (e.type == "INSERT")
            found = blockDrawsOn(blocks, e.name(2), own, layer, open);
    }
    // Taken off again because the same block may be reached by another insert on another layer,
    // where the answer can differ.
    open.pop_back();
    return found;
}

[[noreturn]] void refuseInsert(const std::string& path, const Entity& insert, const std::string& layer)
{
    throw BuildError("dxf文件" + fileText(path) + lineText(insert.line) + "的块参照（INSERT）插入了块“"
                     + insert.name(2) + "”，其中有图层“" + layer
                     + "”的多段线：块中的轴线无法读取，请将该块分解后再保存为dxf文件");
}

// A straight polyline in the plane of the drawing: no bulge, the extrusion
// direction (0, 0, 1).
void checkStraight(const std::string& path, const Entity& polyline, const std::string& place)
{
    const std::string where = "dxf文件" + fileText(path) + lineText(polyline.line) + "起的" + place;
    // The direction that holds for a polyline without groups 210, 220 and 230; each group present
    // replaces one component.
    double extrusion[3] = {0, 0, 1};
    std::size_t extrusionLine = 0;
    for (const Group* g : polyline.groups) {
        const bool bulge = g->code == 42;
        const int axis = g->code == 210 ? 0 : g->code == 220 ? 1 : g->code == 230 ? 2 : -1;
        if (!bulge && axis < 0)
            continue;
        double value = 0;
        if (parseDecimal(g->value, value) != NumberRead::Ok)
            throw BuildError(where + lineText(g->line + 1) + "的组码" + numberText(static_cast<long long>(g->code))
                             + "的内容“" + g->value + "”不是数字");
        // A bulge of 0 marks a straight segment and is accepted.
        if (bulge && value != 0.0)
            throw BuildError(where + lineText(g->line + 1)
                             + "含有圆弧段（凸度，组码42）：主梁和横梁的轴线只能由直线段组成，请将圆弧改为折线");
        if (axis >= 0) {
            extrusion[axis] = value;
            if (extrusionLine == 0)
                extrusionLine = g->line + 1;
        }
    }
    // Only the direction counts, not the length: (0, 0, 2) passes, while (0, 0, -1), as mirroring
    // can leave it, is refused. extrusionLine is always set when this fails, since the starting
    // values pass.
    if (extrusion[0] != 0.0 || extrusion[1] != 0.0 || !(extrusion[2] > 0.0))
        throw BuildError(where + lineText(extrusionLine) + "的拉伸方向（组码210、220、230）为（"
                         + numberText(extrusion[0]) + ", " + numberText(extrusion[1]) + ", " + numberText(extrusion[2])
                         + "），不是（0, 0, 1）：该多段线不在图形的XY平面内（例如被镜像过），请在俯视图中重新绘制");
}

// No span or diaphragm of a girder bridge comes near this (m); a drawing in
// millimetres does.
const double longestSegment = 10000.0;

std::string vertexPlace(const std::string& where, std::size_t vertex, const char* axis)
{
    return where + "第" + numberText(static_cast<long long>(vertex)) + "个顶点的" + axis + "坐标";
}

// The rounded segment lengths of one polyline, in vertex order.
std::vector<double> roundedSegments(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                                    const std::string& where)
{
    const std::vector<Vertex> vertices = polylineVertices(X, Y, where);
    std::vector<double> segments;
    // Each vertex is joined to the one before it, so n vertices give n - 1 lengths, and a single
    // vertex or none gives an empty list.
    for (std::size_t m = 1; m < vertices.size(); ++m) {
        // hypot: squaring the differences would overflow long before the
        // length does.
        const double length = std::hypot(vertices[m].x - vertices[m - 1].x, vertices[m].y - vertices[m - 1].y);
        const std::string segment = where + "第" + numberText(static_cast<long long>(m)) + "段（第"
                                    + numberText(static_cast<long long>(m)) + "至第"
                                    + numberText(static_cast<long long>(m + 1)) + "个顶点）";
        // Tested before the limit, which infinity would exceed as well, only to be reported as a
        // mistake in the units.
        if (!std::isfinite(length))
            throw BuildError(segment + "的长度超出数值范围：顶点坐标相差过大");
        // A span of 30 m drawn in millimetres measures 30000 and is refused here; exactly 10000
        // still passes.
        if (length > longestSegment)
            throw BuildError(segment + "长" + numberText(roundDecimals(length, 3)) + " m，超过"
                             + numberText(static_cast<long long>(longestSegment))
                             + " m：轴线的单位应为米，请检查dxf图形的单位和坐标");
        segments.push_back(roundDecimals(length, 3));
    }
    return segments;
}

} // namespace

AxisLists Getbasedata(const std::string& dxffile, const std::string& Layername)
{
    std::string bytes = readBytes(dxffile);
    // A byte order mark would stand in front of the first group code and make readCode refuse it.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    // Tested before the text is split, or a binary file would be refused with a message about a
    // bad group code.
    if (bytes.compare(0, 18, "AutoCAD Binary DXF") == 0)
        notDxf(dxffile, "是二进制DXF文件，请另存为ASCII格式");
    // The entities built below hold pointers to these groups, so the vector has to stay as it is
    // until the function returns.
    std::vector<Group> groups = readGroups(dxffile, splitLines(bytes));
    decodeValues(dxffile, groups);

    const std::vector<Placed> entities = readEntities(groups);
    // In a complete file at least an ENDSEC follows the last polyline. If the polyline itself
    // comes last, some of its vertices may be lost.
    if (!entities.empty() && entities.back().entity.type == "LWPOLYLINE")
        throw BuildError("dxf文件不完整：" + fileText(dxffile) + lineText(entities.back().entity.line)
                         + "起的多段线之后文件就结束了，文件可能被截断");

    // Only what the drawing shows counts: the polylines of ENTITIES. A block
    // definition is no axis until an insert places it, and a placed one
    // cannot be read as an axis of its own.
    std::multimap<std::string, const Placed*> blocks;
    // All blocks are gathered before any insert is examined, since blockDrawsOn looks up nested
    // blocks by name. The map points into entities, which no longer changes.
    for (const Placed& p : entities)
        if (p.section == "BLOCKS" && !p.block.empty() && p.entity.type != "BLOCK")
            blocks.emplace(p.block, &p);

    AxisLists result;
    for (const Placed& p : entities) {
        if (p.section != "ENTITIES")
            continue;
        const Entity& e = p.entity;
        if (e.type == "INSERT") {
            std::vector<std::string> open;
            if (blockDrawsOn(blocks, e.name(2), e.name(8), Layername, open))
                refuseInsert(dxffile, e, Layername);
            continue;
        }
        if (e.type != "LWPOLYLINE" || e.name(8) != Layername)
            continue;
        // The number counts the polylines of this layer from 1, in file order. CalculateSpans
        // numbers them the same way, so messages from both agree.
        checkStraight(dxffile, e, polylinePlace(Layername, result.X.size() + 1));
        std::vector<std::string> X, Y;
        std::size_t vertexWithoutY = 0; // from 1
        // Code 10 opens a vertex and code 20 completes it. An X that arrives while the one before
        // still lacks its Y marks that earlier vertex: for the codes 10, 20, 10, 10, 20 vertex 2
        // is reported. A code 20 with no X waiting is ignored.
        for (const Group* g : e.groups) {
            if (g->code == 10) {
                if (vertexWithoutY == 0 && Y.size() < X.size())
                    vertexWithoutY = X.size();
                X.push_back(g->value);
            } else if (g->code == 20 && Y.size() < X.size()) {
                Y.push_back(g->value);
            }
        }
        // The loop notices a gap only at the next X, so the last vertex needs its own test.
        if (vertexWithoutY == 0 && Y.size() < X.size())
            vertexWithoutY = X.size();
        if (vertexWithoutY != 0)
            throw BuildError("dxf文件" + fileText(dxffile) + lineText(e.line) + "起的多段线（图层“" + Layername + "”）第"
                             + numberText(static_cast<long long>(vertexWithoutY)) + "个顶点缺少Y坐标（组码20）");
        // X and Y are added together, so both lists keep the same length and one index finds both
        // halves of a polyline.
        result.X.push_back(std::move(X));
        result.Y.push_back(std::move(Y));
    }
    return result;
}

std::vector<std::vector<double>> CalculateSpans(const AxisTexts& beamAxisX, const AxisTexts& beamAxisY,
                                                const std::string& layer)
{
    // Keeps beamAxisY[k] below in range; the message names the first polyline that has no Y list.
    if (beamAxisY.size() < beamAxisX.size())
        throw BuildError(polylinePlace(layer, beamAxisY.size() + 1) + "缺少Y坐标");
    std::vector<std::vector<double>> allspans;
    for (std::size_t k = 0; k < beamAxisX.size(); ++k)
        allspans.push_back(roundedSegments(beamAxisX[k], beamAxisY[k], polylinePlace(layer, k + 1)));
    return allspans;
}

std::vector<Vertex> polylineVertices(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                                     const std::string& where)
{
    // Y is read by the index of X, so a shorter Y would be read past its end. Surplus Y values are
    // ignored.
    if (Y.size() < X.size())
        throw BuildError(where + "只有" + numberText(static_cast<long long>(Y.size())) + "个Y坐标，少于"
                         + numberText(static_cast<long long>(X.size())) + "个X坐标");
    std::vector<Vertex> vertices;
    for (std::size_t m = 0; m < X.size(); ++m)
        vertices.push_back({readNumber(X[m], vertexPlace(where, m + 1, "X")),
                            readNumber(Y[m], vertexPlace(where, m + 1, "Y"))});
    return vertices;
}

double CalculateLength(const std::vector<std::string>& X, const std::vector<std::string>& Y,
                       const std::string& where)
{
    double length = 0;
    // Adds up lengths already rounded to three decimals, so the total matches the spans that
    // CalculateSpans gives for the same polyline: two segments of 10.0004 make 20.0, not 20.001.
    for (double segment : roundedSegments(X, Y, where.empty() ? "多段线" : where))
        length += segment;
    return length;
}

std::string polylinePlace(const std::string& layer, std::size_t number)
{
    const std::string place = "第" + numberText(static_cast<long long>(number)) + "条多段线";
    return layer.empty() ? place : "图层“" + layer + "”的" + place;
}

} // namespace Girderdesk
