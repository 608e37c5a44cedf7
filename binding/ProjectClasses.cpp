#include "binding/Spanpy.h"

namespace spanpy {

void defineProjectClasses(py::module_&) {}

} // namespace spanpy
