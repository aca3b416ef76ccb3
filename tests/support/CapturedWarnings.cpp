/*
 * Diverts matching Qt messages into the living instance's list by installing a process-wide
 * handler, and hands the rest to the handler that was there before.
 */
#include "support/CapturedWarnings.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace TestSupport {

namespace {

// Qt takes a plain function as handler, which cannot carry an object, so the target list is kept
// here.
std::vector<std::string>* capturing = nullptr;
QtMessageHandler previous = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (capturing && type != QtDebugMsg && type != QtInfoMsg &&
        message.startsWith(QLatin1String("Recentor:"))) {
        capturing->push_back(message.toStdString());
        return;
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

CapturedWarnings::CapturedWarnings()
{
    capturing = &messages;
    previous = qInstallMessageHandler(Capture);
}

CapturedWarnings::~CapturedWarnings()
{
    // The old handler returns first, so Capture is no longer installed when its target is cleared.
    qInstallMessageHandler(previous);
    capturing = nullptr;
}

std::size_t CapturedWarnings::Containing(const std::string& text) const
{
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(), [&text](const std::string& message) {
            // A message counts once, however often it contains the text.
            return message.find(text) != std::string::npos;
        }));
}

} // namespace TestSupport
