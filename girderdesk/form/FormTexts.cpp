#include "girderdesk/form/FormTexts.h"

#include <algorithm>
#include <cstdio>

#include "core/Text.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/form/TableRow.h"

namespace Girderdesk {

namespace {

// A long text is named by its start.
const std::size_t shownCharacters = 40;

std::string code(char32_t c)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return hex;
}

std::string excerpt(const std::u32string& characters)
{
    std::string out;
    for (std::size_t i = 0; i < characters.size() && i < shownCharacters; ++i)
        if (characters[i] != U'\0')
            appendUtf8(out, characters[i]);
    if (characters.size() > shownCharacters)
        out += "…";
    return out;
}

// The cells of a tendon table that name the strands, in its filled rows.
void checkStrandCells(const TableInfo& table, const Rows& rows, std::size_t columns)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TableRow row(table, rows, r, 0);
        for (std::size_t c = 0; c < columns && c < rows[r].size(); ++c)
            checkFileText(rows[r][c], row.place(c), row.cell(c));
    }
}

} // namespace

void checkFileText(const std::string& text, const std::string& where, const FormPlace& place)
{
    // What Spancore's own conversion keeps passes: code page 936 holds every
    // character, and the text goes to the file and back unchanged.
    if (Spanwork::fileKeepsText(text))
        return;
    const std::u32string characters = decodeUtf8(text);
    const std::string quoted = where + "的文字“" + excerpt(characters) + "”中的第";
    const std::string cannot = "，项目文件无法原样保存这段文字";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string number = numberText(static_cast<long long>(i + 1));
        if (characters[i] == U'\0')
            throw BuildError(quoted + number + "个字符（U+0000）会截断文字" + cannot, place);
        std::string character;
        appendUtf8(character, characters[i]);
        if (characters[i] >= 0x80 && Spanwork::utf8_to_string(character).empty())
            throw BuildError(quoted + number + "个字符“" + character + "”（" + code(characters[i])
                                 + "）不在代码页936（GBK）中" + cannot,
                             place);
    }
    throw BuildError(where + "的文字“" + excerpt(characters) + "”经代码页936（GBK）转换后会改变" + cannot, place);
}

void checkFormTexts(const UIdata& values)
{
    // The project's and the model's name, and the girders' component kind.
    checkFileText(values.data.projectname, "“项目名称”（input_name）", {"input_name"});
    checkFileText(values.data.yansuan, "“验算类型”（select_yansuan）", {"select_yansuan"});
    // The strand counts become part of each tendon's steel type.
    checkStrandCells(formTables::spanTendons, values.tendon_crosswisedata, 4);
    checkStrandCells(formTables::pierTendons, values.tendon_negativedata, 1);
}

} // namespace Girderdesk
