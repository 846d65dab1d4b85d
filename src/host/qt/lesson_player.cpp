// lesson_player.cpp: the actions of a checked script handed to the instrument as their time
// comes on a 10 ms timer. Leans on script_runner's ScriptActions, device_host's PutKey, the
// key captions, the key movie's state and the cable plant.
#include "host/qt/lesson_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "host/device_host.h"
#include "host/device_services.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "meas/cable_plant.h"

namespace {

// A switched-on instrument is given this long to switch off before the lesson's first line.
constexpr int64_t kPowerOffMs = 2000;
// The lesson file read at most this large: a lesson is a page of text, not a data file.
constexpr qint64 kMaxLessonBytes = 1 << 20;

}  // namespace

LessonPlayer::LessonPlayer(std::function<int64_t()> clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {
  if (!clock_) {
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };
  }
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &LessonPlayer::Tick);
}

bool LessonPlayer::Start(const QString& path, QString* error) {
  const QString name = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = name + QStringLiteral(": cannot read: ") + file.errorString();
    return false;
  }
  if (file.size() > kMaxLessonBytes) {
    *error = name + QStringLiteral(": larger than a lesson can be (1 MiB)");
    return false;
  }
  const QByteArray bytes = file.readAll();
  std::vector<ScriptAction> actions;
  uint64_t endMs = 0;
  std::string why;
  if (!ScriptActions(bytes.toStdString(), &actions, &endMs, &why, path.toStdString())) {
    *error = name + QStringLiteral(": ") + QString::fromStdString(why).trimmed();
    return false;
  }
  if (GetMovieState() != MovieState::Idle) {
    *error = QStringLiteral("A movie is playing or recording: stop it before the lesson.");
    return false;
  }
  Stop();
  actions_ = std::move(actions);
  endMs_ = endMs;
  next_ = 0;
  skipped_ = 0;
  name_ = name;
  startMs_ = clock_();
  if (GetPowerState() == PowerState::On) {
    PutKey(0);
    startMs_ += kPowerOffMs;
  }
  playing_ = true;
  timer_.start();
  emit Changed();
  Tick();
  return true;
}

void LessonPlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  timer_.stop();
  actions_.clear();
  name_.clear();
  SetLessonCaption(nullptr);
  emit Changed();
}

void LessonPlayer::Tick() {
  if (!playing_) return;
  // A movie started meanwhile has the instrument: the lesson ends where it stands.
  if (GetMovieState() == MovieState::Playing) {
    Stop();
    return;
  }
  const int64_t now = clock_() - startMs_;
  bool switched = false;
  while (playing_ && next_ < actions_.size() && now >= 0 &&
         static_cast<uint64_t>(now) >= actions_[next_].ms) {
    const ScriptAction& a = actions_[next_++];
    switch (a.kind) {
      case ScriptActionKind::Code:
        NoteKeyCaption(a.code);
        PutKey(a.code);
        break;
      case ScriptActionKind::Caption:
        SetLessonCaption(a.caption.get());
        break;
      case ScriptActionKind::Scenario:
        InstallCableScenario(a.scenario.get());
        switched = true;
        break;
      case ScriptActionKind::Answer:  // the trainee answers the window's boxes
      case ScriptActionKind::Other:
        ++skipped_;
        break;
    }
  }
  if (switched) emit Changed();
  if (next_ == actions_.size() && now >= 0 && static_cast<uint64_t>(now) >= endMs_) Stop();
}
