// key_movie.h: recording the keys put into the queue, with their timing, to the movie file
// and playing them back in an endless loop. Leans on device_services and host.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kMovieFileName = "TRELANmv.dat";
// The longest movie the movie check accepts: 24 hours of 50 ms ticks.
constexpr int32_t kMaxMovieTick = 24 * 60 * 60 * 20;

enum class MovieState : int { Idle = 0, Recording = 1, Playing = 2 };

void RecordKey(int32_t code);  // PutKey's recorder hook, before the code enters the queue
void MovieStep();              // every 50 ms, after the tick counter advanced
bool IsMoviePlaying();
MovieState GetMovieState();
// Play, Record and Delete return false when the movie file could not be played, started or
// deleted (a folder in its place, a file that cannot be written); the error has then been
// shown in a box and the old file is left as it was.
bool MoviePlayCommand();
bool MovieRecordCommand();
bool MovieDeleteCommand();
// While a movie plays and its first key is still ahead: true, with the ticks (50 ms) left.
bool MovieWaitingForFirstKey(int32_t* ticksLeft);
// Called with the box's text whenever the movie file fails (a record that cannot be written,
// a file that cannot be played, recorded to or deleted): the runner ends the run there.
// Cleared with the movie state at program start.
void SetMovieFailureHook(void (*hook)(const std::string& text));

// The movie file the commands and the player use: kMovieFileName in the working directory
// unless a conversion names another (reset with the movie state).
void SetMovieFile(const std::string& path);
const std::string& MovieFile();
// How often the player has reached the end of the movie and started over since Play.
int MovieLoopsPlayed();

// Whether path holds a key movie as the recorder writes it: whole 5-byte records, at least
// one, each with a key code that a key puts and a tick from 0 to kMaxMovieTick, in order.
// False with the reason (the file's name not included); lastTick gets the last record's tick.
bool CheckMovieFile(const std::string& path, int32_t* lastTick, std::string* why);
