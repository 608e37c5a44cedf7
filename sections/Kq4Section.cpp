#include "sections/Kq4Section.h"

#include "core/IDManager.h"

int64_t Kq4Section::counter = 0;

Kq4Section::Kq4Section() : id(Spanwork::drawID()) { strTitle = "截面" + std::to_string(getCounter()); }

Kq4Section::Kq4Section(const std::string& title) : id(Spanwork::drawID()), strTitle(title) {}

Kq4Section::Kq4Section(const Kq4Section& other) = default;

Kq4Section& Kq4Section::operator=(const Kq4Section& other) = default;

Kq4Section::~Kq4Section() = default;

int64_t Kq4Section::getCounter() { return ++counter; }

void Kq4Section::addSection(RegionSection* part) { regionsTable.push_back(std::make_shared<RegionSection>(*part)); }

void Kq4Section::addSection(ShapeSection* part) { regionsTable.push_back(std::make_shared<ShapeSection>(*part)); }

void Kq4Section::addSection(SteelBarSection* part)
{
    regionsTable.push_back(std::make_shared<SteelBarSection>(*part));
}

void Kq4Section::addSection(SteelPlateSection* part)
{
    regionsTable.push_back(std::make_shared<SteelPlateSection>(*part));
}

void Kq4Section::addSec(BaseSectionData* part) { regionsTable.push_back(Part(part)); }

void Kq4Section::addSec(RegionSection part) { regionValueTable.push_back(std::move(part)); }

void Kq4Section::addSec(SteelPlateSection part) { steelPlateValueTable.push_back(std::move(part)); }

void Kq4Section::clear()
{
    pLineTable.clear();
    supportPositionTable.clear();
    cableAnchorTable.clear();
    tendonRelLineTable.clear();
    regionsTable.clear();
    stressCalPointTable.clear();
    validCalWidthTable.clear();
    paramDataTable.clear();
    fixDimInfoTable.clear();
    constructionJointTable.clear();
    InstallInfoArr.clear();
    DimInfoArr.clear();
    sectionFactorTable.clear();
    steelPlateTable.clear();
    fiberboardReinforceTable.clear();
    bendingSectionTable.clear();
    sectionValueTable.clear();
    stiffeningRibTable.clear();
    subSectionDefine.clear();
    discardParamValues();
}

void Kq4Section::clearPointer()
{
    pLineTable.clear();
    regionsTable.clear();
}
