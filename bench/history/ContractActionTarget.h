#pragma once

#include "BenchSetup.h"

#include "framework/IActionTarget.h"

#include <array>
#include <cstdint>

// The least an action target does for the eleven menu updates when it keeps
// to the host's interfaces: the state taken by value, the store's root
// looked up at every update, the cast to the Qt extension, the visibility
// asked back, the history settings found for the properties action. The
// texts are whatever the caller built and shows next.
class ContractActionTarget : public Oru::IActionTarget
{
public:
    using Texts = std::array<BenchSetup::ShownTexts, BenchSetup::EntryCount>;

    ~ContractActionTarget() override;

    void Show(const Texts& next) { texts = &next; }

    bool HandleAction(const std::wstring& actionId, bool update,
                      boost::shared_ptr<Oru::IActionState> state, bool probe) override;
    bool HandleActionEx(const std::wstring& actionId, bool update, void* context,
                        boost::shared_ptr<Oru::IActionState> state, bool probe) override;

private:
    void Update(std::uint32_t position, boost::shared_ptr<Oru::IActionState> state) const;

    const Texts* texts = nullptr;
};
