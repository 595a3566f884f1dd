#include "browser/commandenabling.h"

#include "ffformats/endings.h"

namespace quorvane {

std::vector<ItemState> switchitItems(int viewMode) {
    struct Row {
        const char* name;
        bool file, plugin, ffl;
    };
    static const Row table[] = {
        {"Command1_3", true, true, false},        {"Command1_4", false, true, false},
        {"mnuEnable", true, true, false},         {"mnuChangeCat", false, true, false},
        {"mnuRename", true, false, false},        {"mnuFilecopy", true, true, false},
        {"mnuMove", true, true, false},           {"mnuKill2", true, true, false},
        {"mnuFileInformation", true, true, false}, {"mnuZipit", true, false, false},
        {"mnuUnzipit", true, false, false},       {"mnuUnzipInstall", true, false, false},
        {"mnuPlugInfo", true, true, false},       {"mnuPluginAbout", true, true, false},
        {"mnuInvoke", true, true, false},         {"mnuMakeDir", true, false, false},
    };
    std::vector<ItemState> out;
    // A view number outside 1..3 sets none of the table (as no column of it applies).
    if (viewMode >= 1 && viewMode <= 3)
        for (const Row& r : table)
            out.push_back({QString::fromLatin1(r.name), viewMode == 1 ? r.file : viewMode == 2 ? r.plugin : r.ffl});
    // Commands this program does not have: off in every view.
    for (const char* name : {"Command1_1", "Command1_2", "Command1_5", "mnuBrowser", "mnuBatchProcessing", "mnuSearch"})
        out.push_back({QString::fromLatin1(name), false});
    return out;
}

bool endsWithPlugType(const QString& name, const QString& ending) {
    if (ending.isEmpty() || name.size() <= ending.size()) return false;
    if (!name.endsWith(ending, Qt::CaseInsensitive)) return false;
    const QChar before = name.at(name.size() - ending.size() - 1);
    return before == QLatin1Char('.') || before == QLatin1Char('_');
}

std::optional<SelectionFlags> selectionFlags(bool state, int viewMode, const QStringList& selectedPaths,
                                             const QStringList& plugTypeEndings) {
    if (selectedPaths.isEmpty()) return std::nullopt;
    SelectionFlags f;
    f.convert = state;
    if (state) {
        f.plugin = f.category = f.run = true;
    } else {
        for (const QString& path : selectedPaths) {
            if (path.isEmpty()) continue;
            const ff::FFEnding kind = ff::ffEnding(path.right(4).toStdString());
            if (ff::isFFPlugin(kind)) {
                f = {true, true, true, true};
                break;
            }
            if (ff::isFFSource(kind)) {
                f.convert = true;
            } else if (kind == ff::FFEnding::AfterEffects) {
                f.plugin = f.category = true;
            } else {
                for (const QString& userEnding : plugTypeEndings)
                    if (endsWithPlugType(path, userEnding)) f.plugin = true;
            }
        }
    }
    if (viewMode != 2) f.category = false;
    return f;
}

std::vector<ItemState> selectionItems(const SelectionFlags& f) {
    return {
        {QStringLiteral("mnuCreateBMPs"), f.convert}, {QStringLiteral("mnuListtoFile"), f.convert},
        {QStringLiteral("mnuAdd"), f.convert},        {QStringLiteral("mnuCreateLibrary"), f.convert},
        {QStringLiteral("mnuPluginAbout"), f.run},    {QStringLiteral("mnuPlugInfo"), f.plugin},
        {QStringLiteral("mnuInvoke"), f.run},         {QStringLiteral("mnuChangeCat"), f.category},
        {QStringLiteral("mnuEnable"), f.plugin},      {QStringLiteral("mnuConvert"), f.convert},
    };
}

} // namespace quorvane
