#pragma once

#include <QtGlobal>

// While one lives, what Qt itself prints about the INI files the run reads (a type QtCore alone
// cannot load, a host's own type, an empty key, an easing curve of no known type) is dropped rather
// than printed on standard error: such a value is read as Qt reads it, and the run reports its own
// failures itself. A fatal message still reaches the handler in place before. Silences nest.
class QtMessageSilence {
public:
    QtMessageSilence();
    ~QtMessageSilence();
    QtMessageSilence(const QtMessageSilence&) = delete;
    QtMessageSilence& operator=(const QtMessageSilence&) = delete;
};
