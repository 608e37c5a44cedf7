#pragma once

// Symbols of Spancore are hidden unless marked; every exported class and free
// function carries SPANCORE_API.
#define SPANCORE_API __attribute__((visibility("default")))
