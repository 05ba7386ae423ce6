#include "settings/OptionsDialog.h"

#include "game/GameBoard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

COptionsDlg::COptionsDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Options"));

    auto* layout = new QVBoxLayout(this);
    // The styles in a named group, which a screen reader says with each of them.
    auto* boardBox = new QGroupBox(QStringLiteral("Board"), this);
    auto* boardLayout = new QVBoxLayout(boardBox);
    layout->addWidget(boardBox);
    styleGroup = new QButtonGroup(this);
    const struct {
        int id;
        const char* label;
        void (COptionsDlg::*handler)();
    } styles[] = {
        {kStyleButtonNormal, "Normal", &COptionsDlg::OnNormal},
        {kStyleButtonWooden, "Wooden", &COptionsDlg::OnWooden},
        {kStyleButtonEmbossed, "Embossed", &COptionsDlg::OnEmbossed},
    };
    for (const auto& style : styles) {
        auto* button = new QRadioButton(QString::fromLatin1(style.label), boardBox);
        button->setObjectName(QString::number(style.id));
        styleGroup->addButton(button, style.id);
        connect(button, &QRadioButton::clicked, this, style.handler);
        button->installEventFilter(this);
        boardLayout->addWidget(button, 0, Qt::AlignLeft);
    }

    explainBox = new QCheckBox(QStringLiteral("&Explain each score"), this);
    layout->addWidget(explainBox, 0, Qt::AlignLeft);
    soundsBox = new QCheckBox(QStringLiteral("So&unds"), this);
    layout->addWidget(soundsBox, 0, Qt::AlignLeft);
    briefBox = new QCheckBox(QStringLiteral("&Brief announcements"), this);
    layout->addWidget(briefBox, 0, Qt::AlignLeft);

    // How the show is counted, the pace and the game's length.
    manualBox = new QCheckBox(QStringLiteral("Count my &own hands"), this);
    mugginsBox = new QCheckBox(QStringLiteral("&Muggins: the computer pegs what I miss"), this);
    pauseBox = new QCheckBox(QStringLiteral("&Pause after my scores"), this);
    autoShowBox = new QCheckBox(QStringLiteral("Count the &show without asking"), this);
    for (QCheckBox* box : {manualBox, mugginsBox, pauseBox, autoShowBox})
        layout->addWidget(box, 0, Qt::AlignLeft);
    // Muggins is a rule of counting one's own hands.
    connect(manualBox, &QCheckBox::toggled, mugginsBox, &QWidget::setEnabled);
    mugginsBox->setEnabled(false);
    shortGameBox = new QCheckBox(QStringLiteral("Short &games, to 61 points"), this);
    layout->addWidget(shortGameBox, 0, Qt::AlignLeft);
    chancesBox = new QCheckBox(QStringLiteral("Show my &chances"), this);
    layout->addWidget(chancesBox, 0, Qt::AlignLeft);

    // Its own group, apart from the styles' arrow keys.
    auto* opponentBox = new QGroupBox(QStringLiteral("Opponent"), this);
    auto* opponentLayout = new QVBoxLayout(opponentBox);
    opponentGroup = new QButtonGroup(this);
    for (const auto& [id, label] : {std::pair{0, "S&tandard"}, std::pair{1, "E&xpert"}}) {
        auto* button = new QRadioButton(QString::fromLatin1(label), opponentBox);
        opponentGroup->addButton(button, id);
        opponentLayout->addWidget(button, 0, Qt::AlignLeft);
    }
    OpponentButton(0)->setChecked(true);
    layout->addWidget(opponentBox);
    for (QButtonGroup* group : {styleGroup, opponentGroup})
        connect(group, &QButtonGroup::buttonToggled, this, [this, group] { TabToChecked(group); });
    TabToChecked(opponentGroup);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowSelection();
}

void COptionsDlg::TabToChecked(QButtonGroup* group)
{
    // Tab enters a group at its chosen button, as on every desktop; the
    // arrows still reach the others. With none chosen, each is a stop.
    const bool anyChecked = group->checkedButton() != nullptr;
    for (QAbstractButton* button : group->buttons())
        button->setFocusPolicy(!anyChecked || button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void COptionsDlg::SetSelectedStyle(int32_t style)
{
    selectedStyle = style;
    ShowSelection();
    // The keyboard starts on the style shown selected.
    if (style >= 1 && style <= 3)
        StyleButton(kStyleButtonNormal + style - 1)->setFocus();
}

void COptionsDlg::OnNormal()
{
    SetSelectedStyle(1);
}

void COptionsDlg::OnWooden()
{
    SetSelectedStyle(2);
}

void COptionsDlg::OnEmbossed()
{
    SetSelectedStyle(3);
}

bool COptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys choose the next or previous style, round the three, as
    // radio buttons do on every desktop; Qt alone would only move the focus
    // when no style is selected.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        const int id = styleGroup->id(qobject_cast<QAbstractButton*>(watched));
        if (step != 0 && id >= kStyleButtonNormal) {
            QRadioButton* next = StyleButton(kStyleButtonNormal + (id - kStyleButtonNormal + step + 3) % 3);
            next->setFocus();
            next->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QRadioButton* COptionsDlg::OpponentButton(int opponent) const
{
    return qobject_cast<QRadioButton*>(opponentGroup->button(opponent));
}

QRadioButton* COptionsDlg::StyleButton(int id) const
{
    return qobject_cast<QRadioButton*>(styleGroup->button(id));
}

void COptionsDlg::ShowSelection()
{
    // Each button is set explicitly; an exclusive group would refuse to clear
    // the last selected one, which a style outside 1..3 needs.
    styleGroup->setExclusive(false);
    for (QAbstractButton* button : styleGroup->buttons())
        button->setChecked(styleGroup->id(button) - kStyleButtonNormal + 1 == selectedStyle);
    styleGroup->setExclusive(true);
    TabToChecked(styleGroup);
}

void GameBoard::OnOptions()
{
    COptionsDlg dialog(this);
    dialog.SetSelectedStyle(record.boardStyle);
    dialog.ExplainBox()->setChecked(record.explainScores != 0);
    dialog.SoundsBox()->setChecked(record.sounds != 0);
    dialog.BriefBox()->setChecked(record.briefAnnouncements != 0);
    dialog.OpponentButton(record.opponent == 1 ? 1 : 0)->setChecked(true);
    dialog.ManualBox()->setChecked(record.manualCount != 0);
    dialog.MugginsBox()->setChecked(record.muggins != 0);
    dialog.PauseBox()->setChecked(record.pauseAfterScores != 0);
    dialog.AutoShowBox()->setChecked(record.autoShow != 0);
    dialog.ShortGameBox()->setChecked(record.lengthChoice == kShortGameHole);
    dialog.ChancesBox()->setChecked(record.showChances != 0);
    if (dialog.exec() == QDialog::Accepted) {
        // Kept like an action: the length of a game not yet dealt, and the line on the next one.
        const Action action(*this);
        const int32_t lengthBefore = record.lengthChoice;
        record.explainScores = dialog.ExplainBox()->isChecked() ? 1 : 0;
        record.sounds = dialog.SoundsBox()->isChecked() ? 1 : 0;
        record.briefAnnouncements = dialog.BriefBox()->isChecked() ? 1 : 0;
        // Plays from the next deal: the deal in progress keeps its opponent.
        record.opponent = dialog.OpponentButton(1)->isChecked() ? 1 : 0;
        record.manualCount = dialog.ManualBox()->isChecked() ? 1 : 0;
        record.muggins = dialog.MugginsBox()->isChecked() ? 1 : 0;
        record.pauseAfterScores = dialog.PauseBox()->isChecked() ? 1 : 0;
        record.autoShow = dialog.AutoShowBox()->isChecked() ? 1 : 0;
        record.lengthChoice = dialog.ShortGameBox()->isChecked() ? kShortGameHole : kGameHole;
        record.showChances = dialog.ChancesBox()->isChecked() ? 1 : 0;
        // A game under way keeps its length; the choice starts with the next.
        if (record.phase == kPhaseNoDeal)
            record.gameLength = record.lengthChoice;
        else if (record.lengthChoice != lengthBefore)
            LogMessage(QStringLiteral("The next game is played to %1.").arg(record.lengthChoice));
        ApplyBoardStyle(dialog.selectedStyle);
    }
}

void GameBoard::ApplyBoardStyle(int style)
{
    record.boardStyle = style;
    SaveSettings();
    ReloadBoardBitmap();
}
