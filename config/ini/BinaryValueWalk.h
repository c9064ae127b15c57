#pragma once

#include <cstddef>

#include <QByteArray>

// The binary forms QSettings writes values in: "@Variant(...)", any type in the form of Qt 4.0,
// and "@DateTime(...)", a date and time in the form of Qt 5.6.
enum class BinaryForm { Variant, DateTime };

// What QtCore 5.15 does when it loads a value from its binary form.
struct BinaryValueWalk {
    enum class Outcome {
        Read,     // it reads the value whole; its read ends at end
        Stopped,  // it meets a type it cannot load (QtGui's, a host's own), reads none of it and
                  // stops the whole load there, its stream failed
        Damaged,  // a length or count runs past the value or cannot fit in it (Qt would reserve room
                  // for it first), the value nests deeper than 64 values, a part is corrupt, or a
                  // date and time names a time zone that leads out of the zone folder
    };
    Outcome outcome = Outcome::Damaged;
    std::size_t end = 0;
};

// Walks bytes (all that follows "@Variant(" or "@DateTime(" in a value, the closing parenthesis
// included, as Qt reads them) the way QtCore's load reads them, trusting no length or count it holds,
// before Qt itself may load them.
BinaryValueWalk WalkBinaryValue(const QByteArray& bytes, BinaryForm form);
