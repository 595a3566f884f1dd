// The title-bar buttons each window of fixed size offers, as its window flags tell the window
// manager, and the fixed size that leaves the window manager nothing to maximise: every dialog
// offers its close box alone, the download links window its minimise button besides.
#include "periphery_fixture.h"

#include "browser/form3.h"
#include "catalogue/pluginlistdialog.h"
#include "commands/propertieswindow.h"
#include "convert/convert_command.h"
#include "convert/convert_dialog.h"
#include "convert/overwrite_dialog.h"
#include "settings/form2.h"
#include "settings/frmplugintype.h"
#include "settings/linkswindow.h"
#include "settings/preferences.h"
#include "shell/about.h"
#include "shell/tipwindow.h"
#include "support/title_bar_checks.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvane::test {
namespace {

class TitleButtonsTest : public PeripheryTest {};

struct WindowCase {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
    bool minimise; // a minimise button besides the close box
};

TEST_F(TitleButtonsTest, EachFixedWindowOffersTheButtonsItNamesAndCannotBeResized) {
    const Services services = fakes.services();
    Preferences prefs(services);
    ConvertContext context;
    context.services = services;
    ConvertCommand command(std::move(context));
    const QString file = putFile(QStringLiteral("some.txt"), "text");

    const std::vector<WindowCase> cases{
        {"input dialog (the category question)", [] { return std::make_unique<Form3>(nullptr, nullptr); }, false},
        {"Preferences", [&] { return std::make_unique<Form2>(prefs, services); }, false},
        {"plug-in type dialog", [&] { return std::make_unique<FrmPluginType>(fakes.messages, nullptr); }, false},
        {"Convert", [&] { return std::make_unique<Convert>(command); }, false},
        {"Overwrite?", [] { return std::make_unique<Overwrite>(nullptr); }, false},
        {"plug-in list options", [] { return std::make_unique<PluginListDialog>(nullptr, nullptr); }, false},
        {"file properties", [&] { return std::make_unique<PropertiesWindow>(file, nullptr); }, false},
        {"About", [&] { return std::make_unique<frmAbout>(services, nullptr); }, false},
        {"Tip of the Day", [&] { return std::make_unique<frmTip>(services, nullptr); }, false},
        {"FX Download", [&] { return std::make_unique<frmDownload>(services, LinkWindowHooks{}, nullptr); }, true},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> w = c.make();
        expectOwnButtonsAndFixedSize(*w, c.minimise);
    }
}

} // namespace
} // namespace quorvane::test
