/*
 * A count of live silences decides the handler: the first silence installs a handler that drops
 * every message except fatal ones, and the last one to end restores the handler saved when the
 * first began.
 */
#include "config/ini/QtMessageSilence.h"

#include <QMessageLogContext>
#include <QString>

namespace {

int g_silences = 0;
QtMessageHandler g_previous = nullptr;

void DropMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && g_previous != nullptr)
        g_previous(type, context, text);
}

}  // namespace

QtMessageSilence::QtMessageSilence()
{
    if (g_silences++ == 0)
        g_previous = qInstallMessageHandler(DropMessage);
}

QtMessageSilence::~QtMessageSilence()
{
    if (--g_silences == 0)
        qInstallMessageHandler(g_previous);
}
