// Loading and saving the live settings: the store's "Settings" section and the two list files of
// the program folder.
#include "core/paths.h"
#include "core/vb.h"
#include "platform/errors.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "settings/listmenu.h"
#include "settings/preferences.h"
#include "settings/recentfolders.h"
#include "settings/stddialogs.h"

#include <QApplication>
#include <QCursor>

namespace quorvane {

namespace {

const QString kSection = QStringLiteral("Settings");
const QString kPlugTypesFile = QStringLiteral("PlugTypes.ini");
const QString kFolderListFile = QStringLiteral("FolderList.log");
// The numbered values are read and deleted from 0 up to at least this index, and on past it while
// values exist, so a longer list than the store was first meant for is neither cut nor left behind.
constexpr int kNumberedRange = 200;

// The hourglass while the settings move; restored on every way out.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A stored number: the text's leading number rounded to a whole number; nullopt when it does not
// fit a 16-bit integer.
std::optional<int> storedNumber(const QString& text) {
    const auto n = vb::cint(vb::roundHalfEven(vb::val(text.toStdString())));
    if (!n) return std::nullopt;
    return *n;
}

// A check box takes 0 and 1; any other number leaves it as it was.
std::optional<bool> checkValue(const QString& text) {
    const auto n = storedNumber(text);
    if (!n || (*n != 0 && *n != 1)) return std::nullopt;
    return *n == 1;
}

QString checkText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString flagText(bool on) { return QString::fromLatin1(vb::boolText(on)); }

} // namespace

QString Preferences::plugTypesFilePath() const { return folder_.path(kPlugTypesFile); }
QString Preferences::folderListFilePath() const { return folder_.path(kFolderListFile); }

// ---- the loader ---------------------------------------------------------------------------------

void Preferences::load() {
    WaitCursor wait;
    auto get = [&](const QString& key) { return store_.get(kSection, key); };
    // "Always": an absent value reads as 0. "If present": an absent value reads as the first
    // run's, so a "Cancel" takes back a change that was never stored as well.
    auto always = [&](const QString& key, auto apply) {
        if (const auto v = checkValue(get(key))) apply(*v);
    };
    auto ifPresent = [&](const QString& key, bool firstRun, auto apply) {
        const QString text = get(key);
        if (text.isEmpty()) apply(firstRun);
        else if (const auto v = checkValue(text)) apply(*v);
    };

    if (const auto option = storedNumber(get(QStringLiteral("UsedFF"))); option && *option >= FF30 && *option <= MacBinary)
        setTemplateOption(*option);
    const QString interface = get(QStringLiteral("Interface"));
    setInterfaceFile(interface.isEmpty() ? QStringLiteral("Interfc4.des") : interface);
    always(QStringLiteral("NoFFOptimize"), [&](bool v) { setNoFFOptimize(v); });
    ifPresent(QStringLiteral("ScanSubDirs"), kFirstRunScanSubDirs, [&](bool v) { setScanSubDirs(v); });
    for (int i = 0; i < 3; ++i)
        ifPresent(QStringLiteral("AutoAdd%1").arg(i), kFirstRunAutoAdd[i], [&](bool v) { setAutoAdd(UserList(i), v); });
    always(QStringLiteral("AutoTop"), [&](bool v) { setAutoTop(v); });
    for (int i = 0; i < 3; ++i) {
        always(QStringLiteral("Encrypt%1").arg(i), [&](bool v) { setEncrypt(i, v); });
        always(QStringLiteral("EditorPlugin%1").arg(i), [&](bool v) { setEditorPlugin(i, v); });
    }
    const QString limit = get(QStringLiteral("FolderItemLimit"));
    if (!limit.isEmpty() && vb::val(limit.toStdString()) > 0) setFolderItemLimitText(limit);
    for (int i = 0; i < 6; ++i)
        ifPresent(QStringLiteral("Fileview%1").arg(i), kFirstRunListStyle[i], [&](bool v) { setListStyle(i, v); });
    for (int i = 0; i < 5; ++i) Check12_Click(i);

    loadPlugTypes();
    GetPlugTypes();
    loadNumberedList(AppList, QStringLiteral("App"));
    ListToMenu(AppList);
    loadNumberedList(PictureList, QStringLiteral("Pic"));
    ListToMenu(PictureList);
    loadFolderList();
    ListToMenu(FolderList);

    always(QStringLiteral("PassivePaneFolder"), [&](bool v) { setPassivePaneFolder(v); });
    ifPresent(QStringLiteral("FFL1.0"), kFirstRunWriteFFL10, [&](bool v) { setWriteFFL10(v); });
    always(QStringLiteral("FullStartUp"), [&](bool v) { setFullStartUp(v); });
    loadFont(0);
    loadFont(1);
}

void Preferences::loadPlugTypes() {
    if (!store_.get(kSection, QStringLiteral("PluginType0")).isEmpty()) {
        plugTypeItems_.clear();
        Q_EMIT listChanged(PlugTypeList);
    } else {
        checkAllPlugTypes();
    }
    const QString path = folder_.find(kPlugTypesFile);
    if (path.isEmpty()) {
        resetPlugTypes();
        checkAllPlugTypes();
        listFileUnreadable_[PlugTypeList] = false;
        return;
    }
    ListFileResult file = readListFile(path, true);
    listFileUnreadable_[PlugTypeList] = file.status == ListFileStatus::Failed;
    if (file.status != ListFileStatus::Loaded) return;
    plugTypeItems_.clear();
    for (ListItem& item : file.items) insertPlugTypeSorted(plugTypeItems_, std::move(item));
    Q_EMIT listChanged(PlugTypeList);
}

void Preferences::loadNumberedList(UserList list, const QString& prefix) {
    QStringList& items = mutableList(list);
    items.clear();
    // Up to the first absent value; an empty value in the middle (an outside edit) is skipped
    // rather than ending the list there.
    for (int i = 0;; ++i) {
        const QString key = prefix + QString::number(i);
        if (!store_.contains(kSection, key)) break;
        const QString value = store_.get(kSection, key);
        if (!value.isEmpty() && fitsOnOneLine(value)) items << value;
    }
    Q_EMIT listChanged(list);
}

void Preferences::loadFolderList() {
    ListFileResult file = readListFile(folder_.find(kFolderListFile), false);
    listFileUnreadable_[FolderList] = file.status == ListFileStatus::Failed;
    if (file.status != ListFileStatus::Loaded) return;
    QStringList stored;
    for (const ListItem& item : file.items) stored << item.text;
    // One form for every folder: a list written before may hold a folder without its "/".
    mutableList(FolderList) = folderListEntries(stored);
    Q_EMIT listChanged(FolderList);
}

void Preferences::loadFont(int index) {
    const QString n = QString::number(index + 1);
    const QString name = store_.get(kSection, QStringLiteral("FontName") + n);
    const auto size = storedNumber(store_.get(kSection, QStringLiteral("FontSize") + n));
    if (name.isEmpty() || !size || *size <= 0) return;
    // A flag that is no truth value counts as "False" rather than dropping the whole font.
    auto flag = [&](const QString& key) {
        return vb::cbool(store_.get(kSection, key + n).toStdString()).value_or(false);
    };
    chooseFont(name, *size, flag(QStringLiteral("FontBold")), flag(QStringLiteral("FontItalic")), index);
}

// ---- the saver ----------------------------------------------------------------------------------

bool Preferences::save() {
    WaitCursor wait;
    QStringList failures;
    auto put = [&](const QString& key, const QString& value) { store_.save(kSection, key, value); };

    if (appsChanged_ && link_) link_->getIcons();
    put(QStringLiteral("ScanSubDirs"), checkText(scanSubDirs_));
    for (int i = 0; i < 3; ++i) put(QStringLiteral("AutoAdd%1").arg(i), checkText(autoAdd_[i]));
    put(QStringLiteral("AutoTop"), checkText(autoTop_));
    put(QStringLiteral("Interface"), interfaceFile_);
    put(QStringLiteral("NoFFOptimize"), checkText(noFFOptimize_));
    deleteNumberedValues();

    writeListFile(PlugTypeList, failures);
    GetPlugTypes();
    for (int i = 0; i < appList().size(); ++i) put(QStringLiteral("App%1").arg(i), appList()[i]);
    ListToMenu(AppList);
    for (int i = 0; i < pictureList().size(); ++i) put(QStringLiteral("Pic%1").arg(i), pictureList()[i]);
    ListToMenu(PictureList);
    writeListFile(FolderList, failures);
    ListToMenu(FolderList);

    for (int i = 0; i < 6; ++i) put(QStringLiteral("Fileview%1").arg(i), checkText(listStyle_[i]));
    put(QStringLiteral("PassivePaneFolder"), checkText(passivePaneFolder_));
    put(QStringLiteral("FFL1.0"), checkText(writeFFL10_));
    put(QStringLiteral("FullStartUp"), checkText(fullStartUp_));
    for (int i = 0; i < 2; ++i) {
        const QFont font = currentFont(i);
        const QString n = QString::number(i + 1);
        put(QStringLiteral("FontName") + n, font.family());
        put(QStringLiteral("FontSize") + n, QString::number(wholePoints(font)));
        put(QStringLiteral("FontBold") + n, flagText(font.bold()));
        put(QStringLiteral("FontItalic") + n, flagText(font.italic()));
    }
    if (vb::val(folderItemLimitText_.toStdString()) == 0) setFolderItemLimitText(QStringLiteral("20"));
    put(QStringLiteral("FolderItemLimit"), folderItemLimitText_);

    if (!store_.flush()) {
        const QString why = store_.lastError();
        failures << (why.isEmpty() ? QStringLiteral("The settings could not be written.") : why);
    }
    reportFailures(failures);
    return failures.isEmpty();
}

void Preferences::deleteNumberedValues() {
    const QString prefixes[] = {QStringLiteral("Pic"), QStringLiteral("App"), QStringLiteral("PluginType")};
    for (int i = 0;; ++i) {
        bool any = false;
        for (const QString& prefix : prefixes) {
            const QString key = prefix + QString::number(i);
            if (!store_.contains(kSection, key)) continue;
            store_.remove(kSection, key);
            any = true;
        }
        if (i >= kNumberedRange && !any) break;
    }
}

bool Preferences::writeListFile(UserList list, QStringList& failures) {
    const bool checks = list == PlugTypeList;
    std::vector<ListItem> items;
    if (checks) {
        items = plugTypeItems_;
    } else {
        for (const QString& text : listItems(list)) items.push_back({text, false});
    }
    // A file we could not read may still hold the user's list: an empty list never replaces it.
    if (listFileUnreadable_[list] && items.empty()) return true;
    const QString path = checks ? plugTypesFilePath() : folderListFilePath();
    QString error;
    if (quorvane::writeListFile(path, items, checks, &error)) {
        listFileUnreadable_[list] = false;
        return true;
    }
    failures << error;
    return false;
}

void Preferences::reportFailures(const QStringList& failures) {
    if (failures.isEmpty()) return;
    ErrorMessage(messages_, appError(ErrPathAccess, failures.join(u'\n')));
}

bool Preferences::shutdown() {
    QStringList failures;
    writeListFile(PlugTypeList, failures);
    writeListFile(FolderList, failures);
    reportFailures(failures);
    return failures.isEmpty();
}

// ---- the list menus -------------------------------------------------------------------------------

bool Preferences::isListMenuPlaceholder(int list, int entry) const {
    return list >= FolderList && list <= AppList && entry == 0 && menuEmpty_[list];
}

void Preferences::ListToMenu(int index) {
    if (index < FolderList || index > AppList) return;
    const auto list = UserList(index);
    const QStringList& items = listItems(list);
    const int n = static_cast<int>(items.size());
    // The stored values of the dropped positions go with their entries (position 0 too when the
    // list became empty); the folders have no stored values.
    if (list != FolderList) {
        const QString prefix = list == PictureList ? QStringLiteral("Pic") : QStringLiteral("App");
        for (int pos = n; pos <= menuHigh_[index]; ++pos) {
            const QString key = prefix + QString::number(pos);
            if (store_.contains(kSection, key)) store_.remove(kSection, key);
        }
    }
    menuHigh_[index] = std::max(0, n - 1);
    menuEmpty_[index] = n == 0;
    if (!link_) return;

    ListMenuContent content;
    const QString original = link_->originalBmp();
    for (int i = 0; i < n; ++i) {
        content.captions << (list == FolderList ? items[i] : QString::fromStdString(paths::GetFileName(items[i].toStdString())));
        if (list == PictureList && !original.isEmpty() && items[i].compare(original, Qt::CaseInsensitive) == 0)
            content.checkedEntry = i;
    }
    content.icon = link_->listMenuIcon(list);
    fillListMenu(link_->listMenuPlace(list), list, content, this,
                 [this, index](int entry) { Q_EMIT listMenuChosen(index, entry); });
}

} // namespace quorvane
