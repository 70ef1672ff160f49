#pragma once

#include "NativeProbe.h"
#include "Resources.h"

#include <initializer_list>

// The program's own resources, copied, without the named ones.
TMemoryResourceSet ProgramResourcesWithout(std::initializer_list<const char*> missing);
