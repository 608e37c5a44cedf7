/*
 * Refuses form values from which a girder section cannot be laid out, by throwing a BuildError
 * that names the fields to correct. checkOutline picks the T girder or small box rules from the
 * section type text, while checkZones and checkZoneLengths look at L1 to L4 along the girder. The
 * first failing rule ends the check, so later formulas may rely on earlier rules, such as K being
 * above zero before it divides. Section dimensions are in mm and are divided by 1000 for messages,
 * whereas spans and L1 to L4 are already in m.
 */
#include "girderdesk/model/SectionChecks.h"

#include <variant>

#include "girderdesk/common/BuildError.h"
#include "girderdesk/common/Numbers.h"

namespace Girderdesk {

namespace {

// K and T3 arrive as Number variants; whichever alternative is held becomes a double, so the
// geometry below works in one type.
double asDouble(const Number& x)
{
    return std::visit([](auto v) { return static_cast<double>(v); }, x);
}

// A length for a message: in m, without the noise of double sums.
std::string metres(double x) { return numberText(roundDecimals(x, 6)) + " m"; }

// One form field as messages name it: its label (which depends on the section
// type for H1 to H4) and its object name.
struct Field {
    const char* label;
    const char* object;
};

const Field H{"H", "input_H"}, L1{"L1", "input_L1"}, L2{"L2", "input_L2"}, L3{"L3", "input_L3"},
    L4{"L4", "input_L4"}, T1{"T1", "input_T1"}, T2{"T2", "input_T2"}, T3{"T3", "input_T3"}, B0{"B0", "input_B0"},
    B1{"B1", "input_B1"}, B2{"B2", "input_B2"}, Bs{"Bs", "input_Bs"}, BxL{"Bx左", "input_BxL"},
    BxR{"Bx右", "input_BxR"}, Bf1{"Bf1", "input_Bf1"}, Bf2{"Bf2", "input_Bf2"}, K{"K", "input_K"},
    // T girder labels of H1 to H4; the small box girder shows them as Dwx,
    // Dnx, Dny and Dnx1.
    H1{"H1", "input_H1"}, H2{"H2", "input_H2"}, H3{"H3", "input_H3"}, H4{"H4", "input_H4"},
    Dwx{"Dwx", "input_H1"}, Dnx{"Dnx", "input_H2"}, Dny{"Dny", "input_H3"}, Dnx1{"Dnx1", "input_H4"};

// "。请检查“H”（input_H）、…"; the first field takes the focus.
[[noreturn]] void refuseWith(const std::string& what, std::initializer_list<Field> fields)
{
    std::string names;
    // The separator goes in only once a name is there. The list must hold at least one field,
    // because the throw below reads its first entry.
    for (const Field& f : fields)
        names += (names.empty() ? "" : "、") + std::string("“") + f.label + "”（" + f.object + "）";
    throw BuildError(what + "。请检查" + names, {fields.begin()->object});
}

[[noreturn]] void refuse(const std::string& what, std::initializer_list<Field> fields)
{
    refuseWith("截面尺寸不成立：" + what, fields);
}

void positive(double value, const Field& f, const char* meaning)
{
    // Written as a negated comparison so that NaN is refused too; value <= 0.0 would let it
    // through.
    if (!(value > 0.0))
        refuse(std::string(f.label) + " = " + metres(value / 1000) + "，" + meaning + "应大于0", {f});
}

void notNegative(double value, const Field& f)
{
    if (value < 0.0)
        refuse(std::string(f.label) + " = " + metres(value / 1000) + "，不能为负", {f});
}

// The values of the two zones: support zones at the girder ends and piers,
// and mid-span.
struct Zone {
    const char* name;
    double Bf;
    const Field& bf;
};

// Rules that hold for the whole girder come first, then those tested once with the support values
// and once with the mid-span values, and last the overhangs of the edge girders.
void checkTGirder(const SectionData& d)
{
    positive(d.T1, T1, "顶板厚度");
    if (d.T2 < d.T1)
        refuse("T2 = " + metres(d.T2 / 1000) + " 小于 T1 = " + metres(d.T1 / 1000) + "：顶板加腋根部不应薄于顶板", {T2, T1});
    positive(d.B2, B2, "马蹄底宽");
    for (const auto& [value, field] : {std::pair{d.B0, B0}, {d.Bs, Bs}, {d.H1, H1}, {d.H2, H2}, {d.H3, H3}, {d.H4, H4}})
        notNegative(value, field);
    // The references tie each value to its own form field, so a refusal names Bf2, H3 and H4 at
    // the supports but Bf1, H1 and H2 at mid-span.
    struct TZone {
        const char* name;
        double Bf, Dy, bulb;
        const Field &bf, &dy, &hb;
    } zones[] = {{"梁端及墩顶的支点区", d.Bf2, d.H3, d.H4, Bf2, H3, H4}, {"跨中", d.Bf1, d.H1, d.H2, Bf1, H1, H2}};
    for (const TZone& z : zones) {
        const std::string in = std::string("在") + z.name + "，";
        positive(z.Bf, z.bf, "梁肋宽度");
        // Equality passes: B0 = 500, a rib of 200 and B1 = 600 give 500 + 100 = 600, whereas B0 =
        // 501 is refused.
        if (d.B0 + z.Bf / 2 > d.B1)
            refuse(in + "B0 + " + z.bf.label + "/2 = " + metres((d.B0 + z.Bf / 2) / 1000) + "，超过B1 = "
                       + metres(d.B1 / 1000) + "：顶板等厚段和半个梁肋放不进预制半宽，轮廓会折回",
                   {B0, z.bf, B1});
        // Equality is refused here, since a sum equal to H would leave the web no height between
        // the bulb's chamfer and the haunch root.
        if (!(z.bulb + z.Dy + d.T2 < d.H))
            refuse(in + z.hb.label + " + " + z.dy.label + " + T2 = " + metres((z.bulb + z.Dy + d.T2) / 1000)
                       + "，应小于梁高H = " + metres(d.H / 1000) + "：马蹄和倒角超出了顶板加腋根部，腹板会折回",
                   {H, z.hb, z.dy, T2});
        // Both heights are already known not to be negative, so their sum is zero only when both
        // are. A bulb no wider than the rib may have zero height, as there is no step to climb.
        if (d.B2 > z.Bf && z.bulb + z.Dy == 0.0)
            refuse(in + "马蹄底宽B2大于梁肋宽" + std::string(z.bf.label) + "，" + z.hb.label + "与" + z.dy.label
                       + "不能都为0：马蹄没有高度，梁底会折回",
                   {z.hb, z.dy});
    }
    for (const auto& [value, field] : {std::pair{d.BxL, BxL}, {d.BxR, BxR}})
        if (value < d.B1)
            refuse(std::string(field.label) + " = " + metres(value / 1000) + "，小于B1 = " + metres(d.B1 / 1000)
                       + "：边梁的悬臂不能短于预制半宽",
                   {field, B1});
}

// The web slope is settled first, then the plain signs, then the cavity in each zone, and last the
// outer contour, which is the same in both zones.
void checkSmallBox(const SectionData& d)
{
    // K is height over width: a web face moves outwards by height / K. It divides several times
    // below, so zero must be refused here.
    const double k = asDouble(d.K);
    if (!(k > 0.0))
        refuse("K = " + numberText(k) + "，腹板斜率应大于0", {K});
    positive(d.T1, T1, "顶板厚度");
    positive(d.B1, B1, "预制半宽");
    positive(d.B2, B2, "底板宽度");
    for (const auto& [value, field] :
         {std::pair{d.B0, B0}, {d.Bs, Bs}, {d.H1, Dwx}, {d.H2, Dnx}, {d.H3, Dny}, {d.H4, Dnx1}})
        notNegative(value, field);
    // Depth from the top of the slab to the foot of the inner haunch, where the web faces are
    // measured.
    const double T0 = d.T1 + d.H3;
    const double halfB2 = d.B2 / 2;
    // Here T2 is the bottom slab at mid-span and T3 the one at the supports, unlike the T girder,
    // where T2 is the depth at the haunch root.
    struct BoxZone {
        const char* name;
        double Bf, bottom;
        const Field &bf, &tb;
    } zones[] = {{"梁端及墩顶的支点区", d.Bf2, asDouble(d.T3), Bf2, T3}, {"跨中", d.Bf1, d.T2, Bf1, T2}};
    for (const BoxZone& z : zones) {
        const std::string in = std::string("在") + z.name + "，";
        positive(z.Bf, z.bf, "腹板厚度");
        positive(z.bottom, z.tb, "底板厚度");
        if (!(T0 + z.bottom + d.H4 < d.H))
            refuse(in + "T1 + Dny + " + z.tb.label + " + Dnx1 = " + metres((T0 + z.bottom + d.H4) / 1000)
                       + "，应小于梁高H = " + metres(d.H / 1000) + "：顶板、底板和倒角占满了梁高，内腔没有高度",
                   {H, T1, Dny, z.tb, Dnx1});
        // Half widths of the outer web faces at the top haunch and at the
        // bottom chamfer; the cavity lies Bf inside them.
        const double top = halfB2 + (d.H - T0) / k;
        // Example: B2 = 1000, bottom slab plus chamfer 250 and K = 4 give 500 + 62.5 = 562.5 mm.
        const double bottom = halfB2 + (z.bottom + d.H4) / k;
        // Web plus haunch must stay short of the outer half width, or the two inner faces would
        // meet at the centre line. The next test does the same at the bottom chamfer.
        if (!(z.Bf + d.H2 < top))
            refuse(in + z.bf.label + " + Dnx = " + metres((z.Bf + d.H2) / 1000)
                       + "，应小于腹板顶部外缘的半宽B2/2 + (H - T1 - Dny)/K = " + metres(top / 1000)
                       + "：内腔顶部没有宽度",
                   {z.bf, Dnx, B2, H, T1, Dny, K});
        if (!(z.Bf + d.H4 < bottom))
            refuse(in + z.bf.label + " + Dnx1 = " + metres((z.Bf + d.H4) / 1000) + "，应小于底板倒角处外缘的半宽B2/2 + ("
                       + z.tb.label + " + Dnx1)/K = " + metres(bottom / 1000) + "：内腔底部没有宽度",
                   {z.bf, Dnx1, B2, z.tb, K});
    }
    // Same formula as in the loop; no zone value enters it, so one test covers the whole girder.
    const double top = halfB2 + (d.H - T0) / k;
    if (top + d.H1 > d.B1 + d.Bs)
        refuse("腹板顶部外缘的半宽B2/2 + (H - T1 - Dny)/K加Dwx = " + metres((top + d.H1) / 1000) + "，超过B1 + Bs = "
                   + metres((d.B1 + d.Bs) / 1000) + "：外倒角伸出了湿接缝，轮廓会折回",
               {B2, H, T1, Dny, K, Dwx, B1, Bs});
    // What remains of the overhang beyond B0 must at least reach the outer web face; equality
    // passes. Both sides are tested whichever girder is being built.
    for (const auto& [value, field] : {std::pair{d.BxL, BxL}, {d.BxR, BxR}})
        if (value - d.B0 < top)
            refuse(std::string(field.label) + " - B0 = " + metres((value - d.B0) / 1000)
                       + "，小于腹板顶部外缘的半宽B2/2 + (H - T1 - Dny)/K = " + metres(top / 1000)
                       + "：边梁的悬臂短于腹板，轮廓会折回",
                   {field, B0, B2, H, K});
}

} // namespace

void checkZoneLengths(const SectionData& d)
{
    // Zero is allowed and simply makes a zone vanish. These lengths are in m already, so they are
    // shown without the division by 1000.
    for (const auto& [value, field] : {std::pair{d.L1, L1}, {d.L2, L2}, {d.L3, L3}, {d.L4, L4}})
        if (value < 0.0)
            refuse(std::string(field.label) + " = " + metres(value) + "，截面变化段的长度不能为负", {field});
}

// Walks along the girder and compares, in each span, where the zone from its left end stops with
// where the zone from its right end begins. An empty span list passes without a message.
void checkZones(const std::vector<double>& spans, const SectionData& d, const std::string& girder)
{
    // Must come first: a negative length would shorten a zone and could hide an overlap in the
    // sums below.
    checkZoneLengths(d);
    const std::size_t n = spans.size();
    // Zones that just meet may cross by the rounding of the sums (m).
    const double rounding = 1e-9;
    // Never returns, because refuseWith throws. k counts from 0 and is shown from 1.
    const auto tooShort = [&](std::size_t k, const std::string& sum, double reach, std::initializer_list<Field> fields) {
        refuseWith(girder + "的第" + numberText(static_cast<long long>(k + 1)) + "跨长" + metres(spans[k]) + "，短于"
                       + sum + " = " + metres(reach)
                       + "：截面变化段在该跨内重叠，截面参数的控制点会倒序，请减小这些长度或检查跨径",
                   fields);
    };
    // Example: a 20 m span with L1 = 2 and L2 = 6 gives 8 against 12 and passes; L2 = 8.5 gives
    // 10.5 against 9.5 and is refused.
    if (n == 1) {
        // The end zones of both girder ends in one span.
        if (d.L1 + d.L2 > spans[0] - d.L2 - d.L1 + rounding)
            tooShort(0, "两端的2 × (L1 + L2)", 2 * (d.L1 + d.L2), {L1, L2});
        return;
    }
    double P = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double start = P;
        P += spans[k];
        // Where the zones of the span's two ends reach, as the control points
        // stand: from the girder end L1 + L2, from a pier L3 + L4.
        const double left = k == 0 ? start + d.L1 + d.L2 : start + d.L3 + d.L4;
        // Example: in the first of two 30 m spans, L1 to L4 of 2, 6, 1 and 3 give left = 8 and
        // right = 30 - 3 - 1 = 26, so the zones stay apart.
        const double right = k + 1 == n ? P - d.L2 - d.L1 : P - d.L3 - d.L4;
        if (left <= right + rounding)
            continue;
        // An outer span has a girder end on one side and a pier on the other, so all four lengths
        // count. The throw leaves the last call to inner spans, which have piers on both sides.
        if (k == 0 || k + 1 == n)
            tooShort(k, "梁端与墩旁的L1 + L2 + L3 + L4", d.L1 + d.L2 + d.L3 + d.L4, {L1, L2, L3, L4});
        tooShort(k, "两侧墩旁的2 × (L3 + L4)", 2 * (d.L3 + d.L4), {L3, L4});
    }
}

void checkOutline(const SectionData& d)
{
    if (d.sectiontype == "T梁")
        checkTGirder(d);
    else if (d.sectiontype == "小箱梁")
        checkSmallBox(d);
}

} // namespace Girderdesk
