#pragma once
// The editor's menus: the "&Project" popup shown over the editor, and the slider-lock, snippet and
// expression popups, which act on the editor window they are given. Each item's object name is
// the name other code and the tests find it by.
#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace quorvane::ffeditor {

class FFEditorWindow;

class EditorMenus : public QObject {
    Q_OBJECT
public:
    // `window` gives the loaded editor window (null when none).
    explicit EditorMenus(std::function<FFEditorWindow*()> window);
    ~EditorMenus() override;

    QMenu* project() const { return project_; }         // "&Project"
    QMenu* sliderSwitch() const { return sliderSwitch_; } // "SliderSwitch"
    QMenu* codeSnippet() const { return codeSnippet_; }   // "Code Snipet"
    QMenu* expressions() const { return expressions_; }   // "FF Expressions"
    // An item by its object name (null when there is none).
    QAction* action(const QString& name) const;

    // The slider the lock items act on; nothing sets it, so it stays at the first slider.
    int SliderSwitchIndex = 0;

private:
    QMenu* makeMenu(const QString& name, const QString& title, QMenu* parent = nullptr);
    QAction* item(QMenu* menu, const QString& name, const QString& caption, std::function<void(FFEditorWindow&)> run);
    void buildProject();
    void buildPopups();

    std::function<FFEditorWindow*()> window_;
    QMenu* project_ = nullptr;
    QMenu* sliderSwitch_ = nullptr;
    QMenu* codeSnippet_ = nullptr;
    QMenu* expressions_ = nullptr;
};

} // namespace quorvane::ffeditor
