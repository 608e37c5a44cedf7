/*
 * Saves and loads a steel pipe and its named dimensions. The pipe's field list handles its plain
 * values itself and passes each dimension through a wrapper that stores it as a one-record array,
 * using the record's own field list for the content.
 */
#include "sections/SteelPipe.h"

#include "core/Fields.h"

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, Trans_CParamValueDefine>& v)
{
    io.usePresence(Spanwork::Presence::Fetch);
    io.value("m_dValue", v.m_dValue);
    io.rawText("m_strExp", v.m_strExp);
    io.rawText("m_strValueName", v.m_strValueName);
}

template <class IO>
void fields(IO& io, Spanwork::FieldRef<IO, SteelPipe>& p)
{
    using namespace Spanwork;
    io.usePresence(Presence::Fetch);
    io.value("m_bHoleCenter", p.m_bHoleCenter);
    io.rawText("m_strConcreteMat", p.m_strConcreteMat);
    io.rawText("m_strSteelMat", p.m_strSteelMat);
    io.rawText("strCX", p.strCX);
    io.rawText("strCY", p.strCY);
    const auto dimension = [&io](const char* key, FieldRef<IO, Trans_CParamValueDefine>& d) {
        firstElementOf(io, key, d, ListMode::Append, readElementFields, writeElementFields);
    };
    // Dimensions are read in this order, and one that fails ends the read: without m_GH, m_ZB and
    // m_ZT are not reached.
    dimension("m_RT", p.m_RT);
    dimension("m_TT", p.m_TT);
    dimension("m_RB", p.m_RB);
    dimension("m_TB", p.m_TB);
    dimension("m_GH", p.m_GH);
    dimension("m_ZB", p.m_ZB);
    dimension("m_ZT", p.m_ZT);
}

// Writes the bare record; the array around it comes from SteelPipe's field list.
void Trans_CParamValueDefine::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void Trans_CParamValueDefine::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

SteelPipe::SteelPipe() { className = "SteelPipe"; }

SteelPipe::~SteelPipe() = default;

void SteelPipe::toJson(nlohmann::json& obj) const { Spanwork::writeFields(obj, *this); }

void SteelPipe::fromJson(nlohmann::json& obj) { Spanwork::readFields(obj, *this); }

bool SteelPipe::GetRegions(double, Kq4Section*, Kq4SectionShape&) { return true; }
