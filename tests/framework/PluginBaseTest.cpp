/*
 * Checks that the plug-in base supplies harmless activation methods and can be destroyed through
 * the plug-in interface. The sample adds just an identifier and a flag set by its destructor.
 */
#include "framework/PluginBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SamplePlugin : public Oru::PluginBase
{
public:
    explicit SamplePlugin(bool* destroyed) : destroyed_(destroyed) {}
    ~SamplePlugin() override { *destroyed_ = true; }
    const std::wstring& GetId() const override { return id_; }

private:
    std::wstring id_ = L"Sample.plugin.SamplePlugin";
    // Points to a flag in the test, which must outlive the plug-in.
    bool* destroyed_;
};

TEST(PluginBase, activateAndDeactivateLeaveThePluginAsItWas)
{
    bool destroyed = false;
    Oru::IPlugin* plugin = new SamplePlugin(&destroyed);

    plugin->Activate();
    plugin->Deactivate();
    // Repeated on purpose: the calls need not come in pairs.
    plugin->Deactivate();
    plugin->Activate();

    EXPECT_EQ(plugin->GetId(), L"Sample.plugin.SamplePlugin");
    EXPECT_FALSE(destroyed);
    // The host destroys every plug-in through this interface.
    delete plugin;
    // Holds only if the interface's destructor is virtual, so that the sample's own one runs.
    EXPECT_TRUE(destroyed);
}

} // namespace
