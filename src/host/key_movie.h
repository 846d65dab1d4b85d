// key_movie.h: recording the keys put into the queue, with their timing, to the movie file
// and playing them back in an endless loop. Leans on device_services and host.
#pragma once

#include <cstdint>

constexpr const char* kMovieFileName = "TRELANmv.dat";

enum class MovieState : int { Idle = 0, Recording = 1, Playing = 2 };

void RecordKey(int32_t code);  // PutKey's recorder hook, before the code enters the queue
void MovieStep();              // every 50 ms, after the tick counter advanced
bool IsMoviePlaying();
MovieState GetMovieState();
void MoviePlayCommand();
// Record and Delete return false when the movie file could not be started or deleted; the
// error has then been shown in a box and the old file is left as it was.
bool MovieRecordCommand();
bool MovieDeleteCommand();
// While a movie plays and its first key is still ahead: true, with the ticks (50 ms) left.
bool MovieWaitingForFirstKey(int32_t* ticksLeft);
void ResetKeyMovie();
