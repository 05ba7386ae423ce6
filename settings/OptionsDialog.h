#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QRadioButton;

// Ids of the three style buttons; style n has id kStyleButtonNormal + n - 1.
enum StyleButtonId : int {
    kStyleButtonNormal = 1000,
    kStyleButtonWooden = 1001,
    kStyleButtonEmbossed = 1002,
};

// The Options dialog: one radio button per board style, the choice to
// explain each score and the sound cues, confirmed with OK.
class COptionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    // The style shown and chosen: 1 Normal, 2 Wooden, 3 Embossed. Another
    // value (a damaged setting) shows no button selected.
    int32_t selectedStyle = 1;
    void SetSelectedStyle(int32_t style);

    void OnNormal();
    void OnWooden();
    void OnEmbossed();

    QRadioButton* StyleButton(int id) const;
    QCheckBox* ExplainBox() const { return explainBox; }
    QCheckBox* SoundsBox() const { return soundsBox; }
    QCheckBox* BriefBox() const { return briefBox; }
    QCheckBox* ManualBox() const { return manualBox; }
    QCheckBox* MugginsBox() const { return mugginsBox; }
    QCheckBox* PauseBox() const { return pauseBox; }
    QCheckBox* AutoShowBox() const { return autoShowBox; }
    // The game's length: 61 points when checked, else 121.
    QCheckBox* ShortGameBox() const { return shortGameBox; }
    QCheckBox* ChancesBox() const { return chancesBox; }
    // The opponent: 0 Standard, 1 Expert.
    QRadioButton* OpponentButton(int opponent) const;
    QDialogButtonBox* ButtonBox() const { return buttonBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection();
    void TabToChecked(QButtonGroup* group);

    QButtonGroup* styleGroup = nullptr;
    QCheckBox* explainBox = nullptr;
    QCheckBox* soundsBox = nullptr;
    QCheckBox* briefBox = nullptr;
    QCheckBox* manualBox = nullptr;
    QCheckBox* mugginsBox = nullptr;
    QCheckBox* pauseBox = nullptr;
    QCheckBox* autoShowBox = nullptr;
    QCheckBox* shortGameBox = nullptr;
    QCheckBox* chancesBox = nullptr;
    QButtonGroup* opponentGroup = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
