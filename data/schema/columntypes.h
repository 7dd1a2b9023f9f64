#pragma once
// The field types of the schema's columns. The enumeration and reference types come with headers of
// their own; until both exist the table classes and the singleton are compiled out and
// OMBREL_SCHEMA_HAS_COLUMN_TYPES is 0.
//
// moc cannot test whether a header exists, so it always sees the table classes (their moc output is
// included by the table sources inside the same condition) and always reads the two headers, which
// it skips while they are missing: a property whose class moc has not seen declared gets no
// meta-type registration and cannot be read through the meta-object.

#include "data/fields/fields.h"

#if defined(Q_MOC_RUN)
#include "data/fields/enumfields.h"
#include "data/fields/referencefields.h"
#define OMBREL_SCHEMA_HAS_COLUMN_TYPES 1
#elif __has_include("data/fields/enumfields.h") && __has_include("data/fields/referencefields.h")
#include "data/fields/enumfields.h"
#include "data/fields/referencefields.h"
#define OMBREL_SCHEMA_HAS_COLUMN_TYPES 1
#else
#define OMBREL_SCHEMA_HAS_COLUMN_TYPES 0
#endif
