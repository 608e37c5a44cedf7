/*
 * Collects the inputs of one earthquake case and converts the whole case to and from JSON. The add
 * methods append to lists, so entries keep call order and duplicates stay, while
 * setResponseSpectrum overwrites a single record. Masses, the three-argument stiffness row and the
 * patterned supports are first built by detail helpers; the other inputs are copied as given. The
 * fields template names each member once for both directions, and nested records bring their own
 * conversions.
 */
#include "analysis/EarthquakeJsonInterface.h"

#include "analysis/EarthquakeCaseBuilders.h"
#include "analysis/OperationJson.h"
#include "core/Fields.h"

namespace Spanwork {

EarthquakeJsonInterface::EarthquakeJsonInterface(const std::string& name_) : name(name_) {}

void EarthquakeJsonInterface::addPointMass(const std::vector<std::string>& texts, double mass)
{
    // The helper leaves the direction empty, so a caller who needs one sets it on the new last
    // entry of pointMass.
    pointMass.push_back(detail::makePointMass(texts, mass));
}

void EarthquakeJsonInterface::addLinearMass(const std::vector<std::string>& beginTexts,
                                            const std::vector<std::string>& endTexts, double mass)
{
    linerMass.push_back(detail::makeLinerMass(beginTexts, endTexts, mass));
}

// Both load kinds sit inside the one loads record, so they are saved under the key "loads" and not
// as lists of the case itself.
void EarthquakeJsonInterface::addLinearLoad(const BucklingLinearLoad& load) { loads.linearLoad.push_back(load); }

void EarthquakeJsonInterface::addPointLoad(const BucklingPointLoad& load) { loads.pointLoad.push_back(load); }

// Stores five columns as they come, while the overload below adds a shorter row, so code that
// walks flexuralRigiditys has to look at the size of a row before indexing it.
void EarthquakeJsonInterface::addStiffnessFactor(const std::string& t1, const std::string& t2, const std::string& t3,
                                                 const std::string& t4, const std::string& t5)
{
    flexuralRigiditys.push_back({t1, t2, t3, t4, t5});
}

// The argument count alone picks the overload: three arguments make a packed row, five a plain
// one.
void EarthquakeJsonInterface::addStiffnessFactor(const std::string& component, const std::string& node,
                                                 int selectMethod)
{
    flexuralRigiditys.push_back(detail::nodeStiffnessRow(component, node, selectMethod));
}

void EarthquakeJsonInterface::addBoundarySupport(const BoundarySupport& support) { supports.push_back(support); }

void EarthquakeJsonInterface::addMasterSlave(const MasterSlaveConstraint& constraint)
{
    constraints.push_back(constraint);
}

void EarthquakeJsonInterface::addFreedomRelease(const FreedomRelease& release) { freedomReleases.push_back(release); }

void EarthquakeJsonInterface::addElasticConnection(const ElasticConnection& connection)
{
    elasticConnections.push_back(connection);
}

void EarthquakeJsonInterface::addNonlinear(const NonlinearConnection& connection)
{
    nonlinearConnections.push_back(connection);
}

void EarthquakeJsonInterface::addDamping(const EarthquakeDamping& damping) { dampings.push_back(damping); }

void EarthquakeJsonInterface::addPlasticHinge(const EarthquakePlasticHinge& hinge) { plasticHinges.push_back(hinge); }

void EarthquakeJsonInterface::setResponseSpectrum(const ResponseSpectrum& spectrum) { responseSpectrums = spectrum; }

void EarthquakeJsonInterface::addWave(const SeismicWave& wave) { waves.push_back(wave); }

void EarthquakeJsonInterface::addTHistory(const TimeHistory& history) { timeHistories.push_back(history); }

void EarthquakeJsonInterface::addPushover(const EarthquakePushover& pushover) { pushovers.push_back(pushover); }

void EarthquakeJsonInterface::addSXSupport(const std::string& name_, const std::string& component,
                                           const std::string& node, int side, const std::string& seat)
{
    // Going through addBoundarySupport puts patterned supports in the same list as ready-made
    // ones, in call order.
    addBoundarySupport(detail::quakeSXSupport(name_, component, node, side, seat));
}

void EarthquakeJsonInterface::addZXSupport(const std::string& name_, const std::string& component,
                                           const std::string& node, int side, const std::string& seat)
{
    addBoundarySupport(detail::quakeZXSupport(name_, component, node, side, seat));
}

void EarthquakeJsonInterface::addSXSupport2(int kind, double k1, double k2, const std::string& name_,
                                            const std::string& component, const std::string& node, int side,
                                            const std::string& seat)
{
    // The distinctions on kind and stiffness are made in the helper; this method just stores the
    // one support it returns.
    addBoundarySupport(detail::quakeSXSupport2(kind, k1, k2, name_, component, node, side, seat));
}

template <class IO>
void fields(IO& io, FieldRef<IO, EarthquakeJsonInterface>& q)
{
    using detail::stageList;
    // The rows replace those held, as every other list does.
    const ListRead rows{Presence::Unchecked, NonArray::Keep, ListMode::Replace};
    // The key strings are the stored format, odd spellings such as linerMass and flexuralRigiditys
    // included. Changing one means that JSON saved earlier no longer matches that member.
    io.text("name", q.name, Presence::Unchecked);
    io.value("general", q.general);
    io.list("pointMass", q.pointMass, stageList);
    io.list("linerMass", q.linerMass, stageList);
    io.value("loads", q.loads);
    // A row is a bare list of texts and not a class with its own conversion, so the functions that
    // read and write it are passed in.
    io.listWith("flexuralRigiditys", q.flexuralRigiditys, rows, detail::readStiffnessRow, detail::writeStiffnessRow);
    io.list("supports", q.supports, stageList);
    io.list("constraints", q.constraints, stageList);
    io.list("freedomReleases", q.freedomReleases, stageList);
    io.list("elasticConnections", q.elasticConnections, stageList);
    io.list("nonlinearConnections", q.nonlinearConnections, stageList);
    io.list("dampings", q.dampings, stageList);
    io.list("plasticHinges", q.plasticHinges, stageList);
    // A single record despite the plural key, hence value and not list.
    io.value("responseSpectrums", q.responseSpectrums);
    io.list("waves", q.waves, stageList);
    io.list("timeHistories", q.timeHistories, stageList);
    io.list("pushovers", q.pushovers, stageList);
}

void to_json(json& j, const EarthquakeJsonInterface& quake) { writeFields(j, quake); }

void from_json(const json& j, EarthquakeJsonInterface& quake) { readFields(j, quake); }

} // namespace Spanwork
