#pragma once

class QLineEdit;

namespace catalogue::main {

class MainWindow;

// The routines that bring the main window in line with the current movie.
// Each returns false when it ended at a failure of its own; what it had done
// until then stays done, and its callers decide whether to go on.
namespace Functions {

// Status bar panel 2: "# of Movies: " and the number of rows of the movie list.
bool ShowMovieCount(MainWindow& main);
// The five stars take the picture of the star file of the program folder.
bool LoadStarPictures(MainWindow& main);
// Last-viewed date, rating slider and stars follow the seen-it flag and the
// rating text; then the movie is saved. With no current movie there is
// nothing to rate: no stars, the slider and the date disabled.
bool ApplySeenItState(MainWindow& main);
// The borrower and the lending date are editable only while lent out; a copy
// that is not lent out is lent to "Nobody". With no current movie both are
// disabled.
bool ApplyLentOutState(MainWindow& main);
// The cover picture of the current movie; an empty path shows no picture, a
// picture that cannot be loaded leaves the previous one.
bool ShowCurrentCover(MainWindow& main);

// The user moved the rating slider to `stars` (1 to 5): shown, written as the
// rating text and saved.
bool ApplySliderRating(MainWindow& main, int stars);
// One click of a spinner arrow on its field (+1 or -1).
bool StepSpinnerField(MainWindow& main, QLineEdit& field, int delta);

} // namespace Functions

} // namespace catalogue::main
