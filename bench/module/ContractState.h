#pragma once

#include "framework/IState.h"

// The least a plug-in's state save and restore do when they keep to the
// host's interfaces: the state object and the settings by shared pointer,
// the store found and cast at every call, the keys and the list as the
// state hands them out (copies), one Common::URI and one store lookup per
// restored string.
class ContractState : public Oru::IState
{
public:
    ~ContractState() override;

    void SaveState(boost::shared_ptr<Oru::IStateData> data) override;
    void RestoreState(boost::shared_ptr<Oru::IStateData> data) override;
};
