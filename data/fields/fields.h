#pragma once
// Every column type with its wrapper class: values, enumerations and table references.

#include "data/fields/datefields.h"
#include "data/fields/enumfields.h"
#include "data/fields/numberfields.h"
#include "data/fields/referencefields.h"
#include "data/fields/secretfield.h"
#include "data/fields/structfields.h"
#include "data/fields/textfields.h"
