// Help pages, web addresses, mails and Internet shortcuts.
#include "periphery_fixture.h"
#include "shell/helplinks.h"

#include "platform/desktop.h"

#include <QTest>
#include <QUrlQuery>

namespace quorvane::test {
namespace {

class HelpLinksTest : public PeripheryTest {};

// ---- mail -----------------------------------------------------------------------------------

struct MailCase {
    const char* subject;
    const char* body;
};

class MailtoTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailtoTest, SubjectAndBodyComeBackAsWritten) {
    const QString subject = QString::fromUtf8(GetParam().subject);
    const QString body = QString::fromUtf8(GetParam().body);
    const QUrl url = mailtoUrl(QStringLiteral("someone@example.invalid"), subject, body);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "someone@example.invalid");
    // What a mail program parses out of the address as handed over.
    const QUrlQuery query(QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    EXPECT_EQ(query.hasQueryItem(QStringLiteral("body")), !body.isEmpty());
    if (!body.isEmpty()) {
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    }
    // No text can add fields of its own.
    const auto items = query.queryItems();
    EXPECT_EQ(items.size(), body.isEmpty() ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Texts, MailtoTest,
                         ::testing::Values(MailCase{"A&B #1 50%", ""}, MailCase{"Feedback on Quorvane 1.05 - Ostrel Edition", ""},
                                           MailCase{"x=y?z", "line one\nline two & more"},
                                           MailCase{"hi&cc=evil@example.invalid", "a+b &attach=/etc/passwd"},
                                           MailCase{"Grüße – “quoted”", "%41 stays %41"}));

TEST(Mailto, AddressAloneHasNoQuestionMark) {
    EXPECT_EQ(mailtoUrl(QStringLiteral("a@b")).toString(QUrl::FullyEncoded), "mailto:a@b");
    // A body is only sent together with a subject.
    EXPECT_EQ(mailtoUrl(QStringLiteral("a@b"), QString(), QStringLiteral("text")).toString(QUrl::FullyEncoded),
              "mailto:a@b");
}

TEST_F(HelpLinksTest, SendEmailWithoutMailProgramSaysSo) {
    fakes.desktop.result = false;
    fakes.messages.expect(AnsOK);
    SendEmail(fakes.services(), kMakerContact, QStringLiteral("Feedback on x"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "You have no email application installed!");
    EXPECT_EQ(fakes.messages.shown[0].icon, Icon::Exclamation);
    EXPECT_TRUE(fakes.messages.shown[0].title.isEmpty()); // the product name
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_TRUE(fakes.desktop.opened[0].startsWith("mailto:" + kMakerContact + "?subject=Feedback"));
}

// ---- help pages -----------------------------------------------------------------------------

TEST_F(HelpLinksTest, ShowHelpOpensThePageBelowTheHelpFolderWhateverItsCase) {
    const QString page = putFile(QStringLiteral("help/Tuts/Tutorials.htm"), "<html></html>");
    ShowHelp(fakes.services(), QStringLiteral("tuts\\tutorials.htm"));
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], page);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(HelpLinksTest, MainHelpPageIsHelpHtmOfTheProgramFolder) {
    const QString page = putFile(QStringLiteral("Help.htm"), "<html></html>");
    mnuHelp_Click(fakes.services());
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], page);
}

TEST_F(HelpLinksTest, MissingPageOrOneOutsideTheHelpFolderOpensNothingAndSaysSo) {
    putFile(QStringLiteral("secret.htm"), "x");
    for (const char* page : {"nothere.htm", "..\\secret.htm", "/etc/passwd"}) {
        SCOPED_TRACE(page);
        fakes.messages.shown.clear();
        fakes.messages.expect(AnsOK);
        ShowHelp(fakes.services(), QString::fromLatin1(page));
        ASSERT_EQ(fakes.messages.shown.size(), 1u);
        EXPECT_EQ(fakes.messages.shown[0].text,
                  QStringLiteral("The page \"%1\" could not be opened: it is not among the program's help pages.").arg(QString::fromLatin1(page)));
    }
    EXPECT_TRUE(fakes.desktop.opened.empty());
}

TEST_F(HelpLinksTest, PageWithoutBrowserSaysSo) {
    const QString page = putFile(QStringLiteral("help/menu_View.htm"), "x");
    fakes.desktop.result = false;
    fakes.messages.expect(AnsOK);
    ShowHelp(fakes.services(), QStringLiteral("menu_View.htm"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "You have no HTML Viewer installed!\n\nThe page \"" + page + "\" could not be opened.");
    EXPECT_EQ(fakes.messages.shown[0].icon, Icon::Exclamation);
}

// The desktop's opener takes the page and then finds no program for it (or its program fails):
// Help > Help says so of that page once the opener ended, and nothing when it opened the page.
TEST_F(HelpLinksTest, HelpSaysWhenTheDesktopFoundNoProgramForThePage) {
    struct Case { int exitCode; const char* said; } cases[] = {
        {3, "the desktop has no program for it"},
        {4, "the program the desktop chose for it failed"},
        {0, ""},
    };
    const QString page = putFile(QStringLiteral("Help.htm"), "<html></html>");
    QTemporaryDir bin;
    const QString handed = bin.filePath("handed.txt");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    QtDesktop desktop;
    Services services = fakes.services();
    services.desktop = &desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        QFile::remove(handed);
        QFile opener(bin.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(handed).arg(c.exitCode).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fakes.messages.shown.clear();
        if (*c.said) fakes.messages.expect(AnsOK);
        mnuHelp_Click(services);
        EXPECT_TRUE(fakes.messages.shown.empty()) << "nothing is said before the opener ended";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(handed), 10000);
        QTest::qWait(300);
        QFile got(handed);
        ASSERT_TRUE(got.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(got.readAll()), page);
        if (*c.said) {
            QTRY_COMPARE_WITH_TIMEOUT(fakes.messages.shown.size(), size_t(1), 10000);
            EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("The page \"%1\" could not be opened: %2.").arg(page, c.said));
        } else {
            EXPECT_TRUE(fakes.messages.shown.empty());
        }
    }
    qputenv("PATH", path);
}

// Every page a window opens on F1 is shipped, and the shipped tips are there.
TEST(ShippedData, EveryHelpPageAWindowNamesExists) {
    const QString data = qEnvironmentVariable("QUORVANE_DATA");
    ASSERT_FALSE(data.isEmpty());
    const ProgramFolder shipped(data, QString());
    EXPECT_FALSE(shipped.find(QStringLiteral("Help.htm")).isEmpty());
    EXPECT_FALSE(shipped.find(QStringLiteral("TipOfDay.txt")).isEmpty());
    for (const char* page : {"tuts\\tutorials.htm", "menu_Help.htm", "menu_View.htm", "menu_Command.htm",
                             "buttonbar.htm", "buttonbar_ChangeCat.htm", "buttonbar_Convert.htm", "Prefs_General.htm",
                             "Prefs_FFTF.htm", "Prefs_Interface.htm", "Prefs_FPA.htm", "Prefs_PluginTypes.htm",
                             "ffe.htm", "pictureeditor.htm"})
        EXPECT_FALSE(helpPagePath(shipped, QString::fromLatin1(page)).isEmpty()) << page;
}

// ---- web addresses --------------------------------------------------------------------------

struct UrlCase {
    const char* url;
    bool opened;
};

class ShowUrlTest : public PeripheryTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(ShowUrlTest, OnlyWebAddressesAreOpened) {
    const QString url = QString::fromUtf8(GetParam().url);
    if (!GetParam().opened) fakes.messages.expect(AnsOK, QStringLiteral("Only web addresses"));
    EXPECT_EQ(ShowURL(fakes.services(), url), GetParam().opened);
    EXPECT_EQ(fakes.desktop.opened.size(), GetParam().opened ? 1u : 0u);
    if (GetParam().opened) {
        EXPECT_TRUE(fakes.messages.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShowUrlTest,
    ::testing::Values(UrlCase{"http://example.invalid/filters", true}, UrlCase{"https://example.invalid/", true},
                      UrlCase{"ftp://example.invalid/pub/", true}, UrlCase{"  HTTPS://Example.invalid/x  ", true},
                      UrlCase{"file:///bin/sh", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"/usr/bin/xterm", false}, UrlCase{"mailto:a@example.invalid", false},
                      UrlCase{"smb://server/share", false}, UrlCase{"http://", false}, UrlCase{"", false},
                      UrlCase{"www.example.invalid", false}, UrlCase{"http://exa mple.invalid/", false}));

TEST_F(HelpLinksTest, WebAddressWithoutBrowserSaysSo) {
    fakes.desktop.result = false;
    fakes.messages.expect(AnsOK);
    EXPECT_FALSE(ShowURL(fakes.services(), kMakerBulletin));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, "You have no HTML Viewer installed!");
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], "https://example.invalid/news/");
}

// ---- Internet shortcuts ---------------------------------------------------------------------

TEST(InternetShortcut, ExactBytes) {
    const QByteArray expected = QByteArray::fromHex("5B496E7465726E657453686F72746375745D0D0A" // [InternetShortcut] CR LF
                                                    "55524C3D"                                 // URL=
                                                    "68747470733A2F2F6578616D706C652E696E76616C69642F" // https://example.invalid/
                                                    "0D0A");
    EXPECT_EQ(internetShortcutBytes(kMakerSite), expected);
}

class ShortcutTest : public PeripheryTest {
protected:
    QTemporaryDir home;
    // The desktop folder comes from the user's XDG user-dirs file.
    void useDesktop(const QString& desktop) {
        QDir().mkpath(home.path() + "/config");
        QFile dirs(home.path() + "/config/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    }
};

TEST_F(ShortcutTest, DesktopShortcutIsWrittenAndOverwritten) {
    const QString desktop = home.path() + "/My Desktop";
    QDir().mkpath(desktop);
    useDesktop(desktop);
    ScopedEnv config("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QFile old(desktop + "/Orvanti.url");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer shortcut file that must be replaced whole\r\n");
    old.close();
    EXPECT_TRUE(AddInternetShortcut(fakes.services(), kShortcutName, kMakerSite, 1));
    EXPECT_EQ(readAll(desktop + "/Orvanti.url"), internetShortcutBytes(kMakerSite));
    EXPECT_TRUE(AddInternetShortcut(fakes.services(), kShortcutName, kMakerSite, 1));
    EXPECT_EQ(readAll(desktop + "/Orvanti.url"), internetShortcutBytes(kMakerSite));
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ShortcutTest, FavoritesAndAMissingDesktopAreToldAndWriteNothing) {
    const QString desktop = home.path() + "/NoSuchDesktop";
    useDesktop(desktop);
    ScopedEnv config("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    fakes.messages.expect(AnsOK, QStringLiteral("no Favorites folder"));
    EXPECT_FALSE(AddInternetShortcut(fakes.services(), kShortcutName, kMakerSite, 0));
    fakes.messages.expect(AnsOK, QStringLiteral("no Desktop folder"));
    EXPECT_FALSE(AddInternetShortcut(fakes.services(), kShortcutName, kMakerSite, 1));
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(desktop));
    EXPECT_FALSE(QFileInfo::exists("/Orvanti.url"));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/Orvanti.url"));
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + "/Orvanti.url"));
}

} // namespace
} // namespace quorvane::test
