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
void MovieRecordCommand();
void MovieDeleteCommand();
void ResetKeyMovie();
