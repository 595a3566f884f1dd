#pragma once
// The Filter Factory editor window: one filter of the shared record in a skinned window, with
// name labels, sliders (scroll bars or graphic knobs), map switches, four code boxes and a live
// preview of the filter on the preview picture.
//
// Values: a slider's value lives in the caption of its value label; the scroll bar and the knob
// follow the caption and are never read back. Knob positions are kept in twips.
// Update guard: while the logic fills the controls (FilterToEditor, a skin change), no preview is
// computed and no control's change handler acts.
#include "ffeditor/editorcontrols.h"
#include "ffeditor/model/listing.h"
#include "ffeditor/model/snippets.h"
#include "ffformats/filter_text.h"
#include "platform/services.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace quorvane {
struct AppState;
class IFolderChooser;
class IPictures;
class IPluginCatalogue;
class Preferences;
class WindowDrag;
namespace imaging {
class Imaging;
}
namespace ff {
class OverwriteChecker;
}
} // namespace quorvane

namespace quorvane::ffeditor {

struct EditorContext {
    Services services;
    AppState* state = nullptr;
    imaging::Imaging* imaging = nullptr;
    Preferences* prefs = nullptr;
    IPictures* pictures = nullptr; // the Picture Editor (large preview)
    // Pops up the main window's picture menu (its File menu) at a screen position.
    std::function<void(const QPoint& at)> pictureMenu;
    // The "Alpha Channel Display" switch: the check mark of the editor's menu, which outlives
    // the window.
    std::function<bool()> alphaDisplay;
    // Saving: the folder chooser, the program's overwrite question, the catalogue made stale by a
    // written plug-in, a pane's folder and its refresh.
    IFolderChooser* chooser = nullptr;
    ff::OverwriteChecker* overwrite = nullptr;
    IPluginCatalogue* catalogue = nullptr;
    std::function<QString(int pane)> paneFolder;
    std::function<void(int pane)> refreshPane;
};

// Tells the user why the plug-in writer refused the filter; `what` says what could not be done.
void reportRefusedFilter(IMessageBox* messages, const QString& what, const std::string& why);

class FFEditorWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window (thumbnail, snippets, skin, preview box) without showing it. The context
    // must outlive the window; changes to it (the Picture Editor, the picture menu) apply at once.
    FFEditorWindow(const EditorContext& context, const QString& interfaceFile, QWidget* owner = nullptr);
    ~FFEditorWindow() override;

    EditorControls& controls() { return c_; }

    // ---- record binding
    void FilterToEditor();
    void EditorToFilter();
    // The name of the file the record was read from, as the File View shows it; "" for a record
    // of no file of its own. Where the record's file name is that name's nearest Windows-1252
    // spelling, the file-name line shows the name itself.
    void setSourceName(const QString& shown) { sourceName_ = shown; }
    // Knob k's left edge for a value (twips), and the value its left edge stands for.
    void SetKnobPosition(int value, int k);
    int KnobValue(int k) const;
    int knobLeftTwips(int k) const { return knobLeft_[k]; }
    bool GraphSliders() const { return graphSliders_; }
    // Whether slider k (in the current style) and its value label are shown.
    bool sliderShown(int k) const;

    // ---- preview
    void UpdatePreview();
    // The filter run on the whole preview picture, shown in the Picture Editor; false when it
    // could not run (a filter the plug-in writer refuses is reported).
    bool ShowLargePreview();
    // The large preview, then the Picture Editor's Save As for it; nothing is saved when the
    // filter could not run.
    void SaveFilteredPicture();
    bool OpenPreviewPicture();
    // The preview picture changed elsewhere: the box follows the new thumbnail.
    void previewPictureChanged();
    bool autoPreview() const;
    bool oneBox() const;
    bool alphaDisplay() const { return ctx_.alphaDisplay && ctx_.alphaDisplay(); }
    // Previews computed (runs drawn) since the window was made; for tests and the benchmark.
    int previewCount() const { return previewCount_; }

    // ---- skins
    void LoadInterface(const QString& interfaceFile);
    const QString& loadedInterface() const { return skinFile_; }
    const QString& designerMail() const { return designerMail_; }

    // ---- sliders, labels and code text
    void beginLabelEdit(ClickLabel* label);
    void CommitLabelEdit();
    void ToggleMapSliders(int i);
    void GraphSliderStep(int k, int xTwips);
    void stopSliderStep();
    void GraphSliderDrag(int k, int xTwips);
    void InsertCodeText(const QString& text);
    void ChooseCodeFont();
    void Label2_Click(int i);
    void Command10_Click();
    void Timer1_Timer();
    // A click on the preview: the picture menu, unless the logic is filling the controls.
    void Picture1_Click();
    QTimer& refreshTimer() { return timer1_; }
    const std::vector<Snippet>& snippets() const { return snippets_; }

    // ---- saving, resetting, randomising
    // Saves the filter as kind (SaveKind) into the active pane's folder; true when written.
    bool SaveFilterAs(int kind);
    // Empties the editor when the user confirms; false when the filter was kept.
    bool ResetEditor();
    void RandomizeSliders();
    // A struck-through slider name keeps the slider out of randomising.
    bool sliderLocked(int k) const;
    void setSliderLocked(int k, bool locked);

    // ---- memory spots
    void Command7_Click(int spot);
    void Command8_Click();
    void Picture6_MouseDown(QPoint at);
    void Picture7_Click(int spot);
    void ClearSpots();
    bool deleteMode() const;
    bool spotFilled(int spot) const;
    // Both marks of a spot, as reading a filter text with preset lines sets them.
    void markSpot(int spot);
    ff::PresetSpots presetSpots() const;

    // ---- the menu commands
    void CopyFilter();
    // Shows the clipboard's filter text; false when nothing was pasted.
    bool PasteFilter();
    // Prints the listing; false when cancelled or printing failed.
    bool PrintFilter();
    void CopyPreview();
    // What the listing prints: the controls as shown, the one-box rule applied.
    ListingSource listingSource() const;

    // Unloading: the preview picture's path is kept for the next start.
    void Form_Unload();

Q_SIGNALS:
    void previewUpdated();
    // A right click on the background: the owner pops up the editor's menu.
    void menuRequested(const QPoint& at);
    // The unload button: the editor unloads the window once this handler has returned.
    void unloadRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The background is the part of the window no control covers; only it moves the window,
    // pops up the menu, closes the code boxes and clears the hover marks.
    bool onBackground(const QMouseEvent* event) const;
    void connectControls();
    void readSnippets();
    void sizePreviewBox();
    // Shows a slider value everywhere it appears: the caption, the scroll bar and the knob.
    void showSliderValue(int k, int value, const QString& caption);
    void setSliderShown(int k, bool shown);
    void applySliderVisibility();
    void HScroll1_Change(int k);
    // Something dragged over scroll bar k: its value label shows its value again, and the preview
    // follows with auto preview.
    void HScroll1_DragOver(int k);
    void stepOnce();
    void codeEdited();
    // The marks a label sets when the pointer comes over it; the background clears them.
    void markHover(ClickLabel* label);
    void clearHoverMarks();
    void insertSnippetOrFunction(int list, int entry);
    int openCodeBox() const;
    bool runPreviewPlan();
    void showSyntaxError(const QString& text);
    std::array<int, 8> currentSliderValues() const;
    void recallSpotValues(int spot, bool processEvents);
    void endDeleteMode();

    const EditorContext& ctx_; // the editor's, which outlives the window
    QString sourceName_;
    EditorControls c_;
    bool filling_ = false;
    bool graphSliders_ = false;
    std::array<int, 8> knobLeft_{};
    QPixmap background_;
    QString skinFile_;
    QString designerMail_;
    int previewCount_ = 0;
    QTimer timer1_;
    // The stepping of a press in a track's margin, one step per tick while the button is held.
    QTimer stepTimer_;
    int stepSlider_ = -1;
    int stepDelta_ = 0;
    ClickLabel* editLabel_ = nullptr;
    std::vector<Snippet> snippets_;
    // The window has no frame: a drag on its background moves it, while the left button is held.
    WindowDrag* drag_ = nullptr;
};

} // namespace quorvane::ffeditor
