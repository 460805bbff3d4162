// Every member definition of Refrigerant<Fluid>, for the one explicit instantiation
// and for tests that derive from the template.
#pragma once

#include "Refrigerant.h"

// evaluators
#include "GenLookup.h"
#include "GenDerivatives.h"
#include "Bicubic.h"
#include "GenBicubic.h"
#include "SatLookup.h"
#include "SatBicubic.h"
// operations in (p, x)
#include "PointProperties.h"
#include "SatPointProperties.h"
#include "BulkRecords.h"
#include "PipeRecords.h"
#include "Composition.h"
#include "Identification.h"
// inverse solvers
#include "solvers/PressureEnthalpy.h"
#include "solvers/PressureSecond.h"
#include "solvers/TemperatureQuality.h"
#include "solvers/QualitySecond.h"
#include "solvers/TemperaturePair.h"
#include "solvers/ChordIntersection.h"
#include "solvers/EnthalpyEntropy.h"
#include "solvers/InternalEnergy.h"
