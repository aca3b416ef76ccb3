#pragma once

#include "host/Application/HostServicesExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Oru {

class IMainWindow;

// Message boxes, in the styles, options and answers below: an error is
// StyleError with OptionOk (or OptionOkWithDetails for ShowDetailedMessage);
// a question is StyleQuestion with OptionYesNo and answers AnswerYes or
// AnswerNo.
class HOST_SERVICES_EXPORT IMessageService
{
public:
    static constexpr int StyleInformation = 0x1;
    static constexpr int StyleWarning = 0x4;
    static constexpr int StyleError = 0x8;
    static constexpr int StyleQuestion = 0x180;

    static constexpr int OptionOk = 0;
    static constexpr int OptionOkWithDetails = 1;
    static constexpr int OptionYesNo = 2;

    static constexpr int AnswerOk = 1;
    static constexpr int AnswerYes = 5;
    static constexpr int AnswerNo = 6;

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
