#pragma once
// Every value column type with its wrapper class.

#include "data/fields/datefields.h"
#include "data/fields/numberfields.h"
#include "data/fields/secretfield.h"
#include "data/fields/structfields.h"
#include "data/fields/textfields.h"
