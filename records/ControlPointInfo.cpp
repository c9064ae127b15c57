/*
 * Gives ControlPointInfo deep copies: the copy constructor runs the assignment, which clones the
 * held value through CloneValue and copies the plain fields, and the destructor deletes the value
 * it owns.
 */
#include "records/ControlPointInfo.h"

#include "records/ValueBase.h"

void CopyRationalPoint(RationalPoint& target, const RationalPoint& source) { target = source; }

// Members take their defaults first, value among them null, so the assignment's delete acts on
// nothing.
ControlPointInfo::ControlPointInfo(const ControlPointInfo& other) { *this = other; }

ControlPointInfo& ControlPointInfo::operator=(const ControlPointInfo& other)
{
    if (this == &other)
        return *this;
    ValueBase* copy = nullptr;
    CloneValue(&copy, &other.value);
    delete value;  // replacing a held value deletes the old one first
    value = copy;
    timeNumerator = other.timeNumerator;
    timeDenominator = other.timeDenominator;
    interpolationKind = other.interpolationKind;
    firstHandle = other.firstHandle;
    secondHandle = other.secondHandle;
    handleFlag = other.handleFlag;
    editHint = other.editHint;
    return *this;
}

ControlPointInfo::~ControlPointInfo() { delete value; }
