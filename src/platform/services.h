#pragma once
// The platform services one run of the program uses, gathered so a window can be handed all of
// them at once and a test can hand in fakes.
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include <memory>

namespace quorvane {

struct Services {
    ISettingsStore* settings = nullptr;
    IMessageBox* messages = nullptr;
    IDialogs* dialogs = nullptr;
    IDesktop* desktop = nullptr;
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    const ProgramFolder* folder = nullptr;
};

// The real services of a run, owning their objects.
class ProductionServices {
public:
    explicit ProductionServices(ProgramFolder folder);
    Services services();

private:
    ProgramFolder folder_;
    IniSettingsStore settings_;
    QtMessageBox messages_;
    QtDialogs dialogs_{&messages_};
    QtDesktop desktop_;
    SteadyClock clock_;
    StdRandom random_;
};

} // namespace quorvane
