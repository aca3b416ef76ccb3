#pragma once

#include "host/Application/HostServicesExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Oru {

class IMainWindow;

// Message boxes. Styles and answers: 8 is an error with an OK button;
// 0x180 with option 2 asks yes or no and answers 5 for yes.
class HOST_SERVICES_EXPORT IMessageService
{
public:
    virtual ~IMessageService();
    virtual int ShowMessage(const std::wstring& text, int style, int option,
                            const std::wstring& caption, const std::wstring& helpTopic,
                            const std::wstring& checkText, bool flag) = 0;
    virtual int ShowDetailedMessage(const std::wstring& text, const std::wstring& details,
                                    int style, int option, const std::wstring& caption,
                                    const std::wstring& helpTopic, const std::wstring& checkText,
                                    bool flag) = 0;
    virtual boost::shared_ptr<IMainWindow> GetMainWindow() = 0;
};

} // namespace Oru
