#pragma once
// Every field type a schema column can have: the value, enumeration and reference column types.
// The table headers reach them through here, and so does moc: a property whose class moc has not
// seen declared gets no meta-type registration and cannot be read through the meta-object.

#include "data/fields/enumfields.h"
#include "data/fields/fields.h"
#include "data/fields/referencefields.h"
