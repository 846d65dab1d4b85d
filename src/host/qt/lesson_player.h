// lesson_player.h: a lesson (a runner script) played in the window on real time: its keys put
// as the movie player puts them, its captions on the strip, its scenario lines switching the
// cable plant. Leans on the runner's parse, the key captions and the cable plant.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/headless/script_runner.h"

class LessonPlayer : public QObject {
  Q_OBJECT

 public:
  // clock: milliseconds of the desktop's monotonic clock unless a test gives its own.
  explicit LessonPlayer(std::function<int64_t()> clock = {}, QObject* parent = nullptr);

  // Reads and checks the lesson file and starts it: from the instrument off, as the runner
  // starts, so a switched-on instrument is switched off first. False with the message (the
  // file and its bad line named) when it cannot be read or has a bad line; nothing starts.
  bool Start(const QString& path, QString* error);
  // Ends the lesson where it stands: the instrument stays as it is, the caption goes.
  void Stop();
  bool Playing() const { return playing_; }
  // The lesson's file name without its folder while it plays.
  QString Name() const { return name_; }
  // The commands skipped so far because they make no sense in a window (shot, expect, ...).
  int Skipped() const { return skipped_; }
  // Carries out the actions due by now; the lesson ends at its last line's time, or when a
  // movie has started playing.
  void Tick();

 signals:
  // Started, stopped or ended, or the scenario switched: the title follows.
  void Changed();

 private:
  std::function<int64_t()> clock_;
  QTimer timer_;
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  int64_t startMs_ = 0;
  uint64_t endMs_ = 0;
  bool playing_ = false;
  int skipped_ = 0;
  QString name_;
};
