#pragma once
// The "Progrès" page: the results kept on this computer, newest first (date,
// pattern, form, station, number, profile, wind, score, verdict), the score
// over time per pattern with the pass mark, and "Exporter en CSV…" for an
// instructor. It is a ModalPanel laid over a window's whole layout area (the
// start screen's or the simulator's), scaled with it, and reads the results
// afresh at each opening; what keeps the store from reading or recording is
// shown under its title.
//
// Keys: Tab goes through its two buttons; Escape, Enter or Alt+F close it;
// Alt+E exports; the up and down arrows, Page Up and Page Down scroll the
// list. The export's file dialog opens without a loop of its own.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

#include "progress/result.h"
#include "progress/resultstore.h"
#include "toolkit/controls.h"
#include "toolkit/modalpanel.h"

class FittedWindow;
class QFileDialog;
class QLabel;
class QMessageBox;
class QTreeWidget;

// The results newest first; results of the same time keep the reverse of
// the order given (the later recorded first).
std::vector<ExerciseResult> NewestFirst(std::vector<ExerciseResult> results);

// A result's cells in the list: date, pattern, form, station, number,
// profile, wind, score, verdict.
QStringList ListCells(const ExerciseResult& result);

// « 12 exercices terminés, dont 9 réussis. »
QString SummaryText(const std::vector<ExerciseResult>& results);

// balise-resultats.csv in the user's documents folder, or in the home folder
// where there is no documents folder.
QString DefaultExportPath();

// A path the message may break after each folder, rather than run off the page.
QString Breakable(QString text);

class ProgressPage : public ModalPanel {
 public:
  // Over window's layout area, its keys from windowKeys (the window's key
  // preview), reading the database at databasePath. The window is laid out
  // already (after its FormCreate).
  ProgressPage(FittedWindow& window, KeyPreview* windowKeys,
               QString databasePath = ResultStore::DefaultPath());

  void FormKeyDown(int virtualKey) override;

  // "Exporter en CSV…": the file dialog, opened without a loop of its own;
  // the export runs when a file is chosen.
  void ExportClick();
  // A file chosen: exported, after asking whether to replace it if it exists.
  void FileChosen(const QString& file);
  void ExportTo(const QString& file);
  void CloseClick() { Close(); }

  // What the page shows, read at the last opening.
  const std::vector<ExerciseResult>& Shown() const { return shown_; }
  QFileDialog* ExportDialog() const;
  QMessageBox* ReplaceQuestion() const;

  Label* Title;
  Label* Summary;
  QLabel* Message;  // the store's problem, the empty page's sentence, the export's outcome
  ImageControl* Plot;
  QTreeWidget* List;
  Button* Export;
  Button* CloseButton;

 protected:
  void Opening() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMessage(const QString& text);
  void Scroll(int action);

  QString path_;
  int layoutWidth_;
  std::vector<ExerciseResult> shown_;
  QString problem_;
  QPointer<QFileDialog> dialog_;
  QPointer<QMessageBox> confirm_;
};
