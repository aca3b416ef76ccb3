#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// Takes in the module's Qt warnings (qWarning and worse, beginning with
// "Recentor:") for as long as it lives, so a test can check what the module
// wrote; every other message passes on as before. One instance at a time.
class CapturedWarnings
{
public:
    CapturedWarnings();
    ~CapturedWarnings();
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    const std::vector<std::string>& Messages() const { return messages; }
    // How many of them contain `text`.
    std::size_t Containing(const std::string& text) const;

private:
    std::vector<std::string> messages;
};

} // namespace TestSupport
