#include "binding/Spanpy.h"

namespace spanpy {

void defineStageClasses(py::module_&) {}

} // namespace spanpy
