// The time from starting the built installer in window mode with the sample product of
// scripts/make-sample-repo.sh, from its package folder as the main job's direct form ships it
// (scripts/run-main-job.sh --installer), to its first window on a private Xvfb display: mapped, and painted
// (its pixels no longer all alike; Xvfb runs with a black root, so a window that has not drawn yet is
// black). Next to it stands the same measure of a minimal Qt Quick window (QuickWindowBaseline: one Window
// with a line of text, no installer engine), under the same display.
//
//   WizardFirstWindowBench [--benchmark_filter=REGEX]
//
// "warm" keeps what earlier runs leave in the installer's cache folder and the user's cache (compiled QML
// where a run compiles any, Qt's and Mesa's shader caches), as a second start finds them; "cold" removes
// both before each run, as the first start after an installation finds them. The "software" rows set
// QT_QUICK_BACKEND=software, as the wizard tests do, which also skips the installer's OpenGL probe. Each
// run ends the installer once its window is painted. The counters give the milliseconds to the window's
// map and to its paint; the manual time is the paint.
// BENCH_BIN names a folder with other built programs to time in place of this build's (installer,
// libTavrin.so, inst.en_US.qm, Mervik, libPelko.so, libPelkoMsi.so, libPelkoConditions.so, pm.en_US.qm).
// BENCH_KEEP=1 keeps the work folder (the machine and the last run's logs) and prints each run's start
// (wall clock, as the installer's log writes it) with its two times, to read beside the logs.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTime>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// A run that shows nothing in this time has failed.
constexpr auto RunLimit = std::chrono::seconds(60);

bool Keep()
{
    return qEnvironmentVariableIntValue("BENCH_KEEP") == 1;
}

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir = [] {
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/wizard-first-window-XXXXXX"));
        if (Keep()) {
            made.setAutoRemove(false);
            std::fprintf(stderr, "work folder %s\n", qPrintable(made.path()));
        }
        return made;
    }();
    return dir;
}

QString Work(const QString& relative)
{
    return BenchDir().filePath(relative);
}

bool Run(const QString& command)
{
    return std::system(command.toLocal8Bit().constData()) == 0;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString ProgramFolder()
{
    const QString chosen = qEnvironmentVariable("BENCH_BIN");
    return chosen.isEmpty() ? QStringLiteral(BRAMO_PROGRAM_DIR) : QDir(chosen).absolutePath();
}

// The main job's direct form: the sample's repository (its demo root trusted by the system root) and the
// installer and Mervik shipped into the system root, nothing installed.
bool PrepareMachine()
{
    static const bool ready = [] {
        if (!BenchDir().isValid()) {
            return false;
        }
        const QString scripts = QStringLiteral(BRAMO_SOURCE_DIR "/scripts/");
        const QString repository = Quoted(Work(QStringLiteral("repo")));
        const QString root = Quoted(Work(QStringLiteral("root")));
        for (const char* folder : {"root/var/lib/mervik", "root/opt/bramo-installer", "root/opt/mervik",
                                   "tmp", "home", "runtime"}) {
            QDir().mkpath(Work(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(Work(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return Run(
            QStringLiteral("env -u BRAMO_SAMPLE_URL -u BRAMO_SAMPLE_VERSION -u BRAMO_SAMPLE_CA_DIR bash ") +
            Quoted(scripts + QStringLiteral("make-sample-repo.sh")) + QLatin1Char(' ') + repository +
            QLatin1Char(' ') + root + QStringLiteral(" >/dev/null && bash ") +
            Quoted(scripts + QStringLiteral("make-sample-units.sh")) + QLatin1Char(' ') + repository +
            QLatin1Char(' ') + Quoted(ProgramFolder()) + QLatin1Char(' ') + root +
            QStringLiteral(" >/dev/null && cp -a ") + Quoted(Work(QStringLiteral("repo/units/installer/."))) +
            QLatin1Char(' ') + Quoted(Work(QStringLiteral("root/opt/bramo-installer/"))) +
            QStringLiteral(" && cp -a ") + Quoted(Work(QStringLiteral("repo/units/mervik/."))) +
            QLatin1Char(' ') + Quoted(Work(QStringLiteral("root/opt/mervik/"))));
    }();
    return ready;
}

// Xvfb on the first free display, with a black root, stopped when the program ends.
class Display
{
public:
    Display()
    {
        int channel[2];
        if (::pipe(channel) != 0) {
            return;
        }
        const QByteArray descriptor = QByteArray::number(channel[1]);
        const QByteArray screen =
            QByteArray::number(ScreenWidth) + 'x' + QByteArray::number(ScreenHeight) + "x24";
        pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", descriptor.constData(), "-br", "-nolisten", "tcp",
                     "-screen", "0", screen.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(channel[1]);
        QByteArray number;
        pollfd wait{channel[0], POLLIN, 0};
        while (!number.endsWith('\n') && ::poll(&wait, 1, 30000) > 0) {
            char buffer[16];
            const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            number.append(buffer, got);
        }
        ::close(channel[0]);
        if (!number.endsWith('\n')) {
            return;
        }
        name = ':' + number.trimmed();
        connection = xcb_connect(name.constData(), nullptr);
        if (xcb_connection_has_error(connection) != 0) {
            name.clear();
            return;
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // The root tells of every top-level window that is mapped.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection);
    }

    ~Display()
    {
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    bool IsRunning() const { return !name.isEmpty(); }
    QByteArray Name() const { return name; }

    void DropEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
    }

    // The first top-level window larger than a few pixels that is mapped before the limit; 0 when none.
    xcb_window_t WaitForMappedWindow(Clock::time_point limit, pid_t child)
    {
        const int descriptor = xcb_get_file_descriptor(connection);
        while (Clock::now() < limit) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                xcb_window_t mapped = 0;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                }
                std::free(event);
                if (mapped != 0 && IsLarge(mapped)) {
                    return mapped;
                }
            }
            if (::waitpid(child, nullptr, WNOHANG) == child) {
                return 0;
            }
            pollfd wait{descriptor, POLLIN, 0};
            ::poll(&wait, 1, 5);
        }
        return 0;
    }

    // Polls the window's pixels until they are not all alike; false when the limit passes first.
    bool WaitForPaint(xcb_window_t window, Clock::time_point limit)
    {
        while (Clock::now() < limit) {
            if (IsPainted(window)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    bool IsLarge(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const bool large = geometry != nullptr && geometry->width > 16 && geometry->height > 16;
        std::free(geometry);
        return large;
    }

    bool IsPainted(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (geometry == nullptr) {
            return false;
        }
        const uint16_t width = geometry->width;
        const uint16_t height = geometry->height;
        std::free(geometry);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0U), nullptr);
        if (image == nullptr) {
            return false;
        }
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        bool varied = false;
        for (int i = 1; i < count && !varied; ++i) {
            varied = (pixels[i] & 0xffffff) != (pixels[0] & 0xffffff);
        }
        std::free(image);
        return varied;
    }

    pid_t pid = -1;
    QByteArray name;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

Display& TheDisplay()
{
    static Display display;
    return display;
}

struct Timing
{
    double mappedMs = 0;
    double paintedMs = 0;
};

// Starts the program in its own process group with the main job's environment on the display, waits for
// its first window and ends the group.
bool TimeFirstWindow(const std::vector<QByteArray>& command, bool software, Timing& timing)
{
    Display& display = TheDisplay();
    display.DropEvents();
    const QByteArray displayName = display.Name();
    const auto path = [](const char* relative) {
        return QFile::encodeName(Work(QString::fromLatin1(relative)));
    };
    const QByteArray systemRoot = path("root");
    const QByteArray temporary = path("tmp");
    const QByteArray runtime = path("runtime");
    const QByteArray data = path("home/data");
    const QByteArray config = path("home/config");
    const QByteArray cache = path("home/cache");
    const QTime startedAt = QTime::currentTime();
    const Clock::time_point started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        for (const char* name : {"BRAMO_TRUST_DIR", "BRAMO_PROXY", "http_proxy", "https_proxy", "HTTP_PROXY",
                                 "HTTPS_PROXY", "WAYLAND_DISPLAY", "QT_QUICK_BACKEND", "QT_QPA_PLATFORM"}) {
            ::unsetenv(name);
        }
        ::setenv("DISPLAY", displayName.constData(), 1);
        ::setenv("BRAMO_SYSTEM_ROOT", systemRoot.constData(), 1);
        ::setenv("TMPDIR", temporary.constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        ::setenv("XDG_DATA_HOME", data.constData(), 1);
        ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
        ::setenv("XDG_CACHE_HOME", cache.constData(), 1);
        ::setenv("BRAMO_SUPPRESS_INTERNET_CONNECTION", "1", 1);
        if (software) {
            ::setenv("QT_QUICK_BACKEND", "software", 1);
        }
        std::vector<char*> arguments;
        for (const QByteArray& argument : command) {
            arguments.push_back(const_cast<char*>(argument.constData()));
        }
        arguments.push_back(nullptr);
        ::execv(arguments.front(), arguments.data());
        ::_exit(127);
    }
    if (child < 0) {
        return false;
    }
    ::setpgid(child, child);
    const Clock::time_point limit = started + RunLimit;
    const xcb_window_t window = display.WaitForMappedWindow(limit, child);
    const Clock::time_point mapped = Clock::now();
    const bool painted = window != 0 && display.WaitForPaint(window, limit);
    const Clock::time_point drawn = Clock::now();
    ::kill(-child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    // The probes' children are gone too before the next run.
    ::kill(-child, SIGKILL);
    const auto ms = [started](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - started).count();
    };
    timing.mappedMs = ms(mapped);
    timing.paintedMs = ms(drawn);
    if (Keep()) {
        std::fprintf(stderr, "%s started at %s: mapped %.0f ms, painted %.0f ms\n",
                     command.front().constData(),
                     qPrintable(startedAt.toString(QStringLiteral("HH:mm:ss.zzz"))), timing.mappedMs,
                     timing.paintedMs);
    }
    return painted;
}

void Report(benchmark::State& state, const std::vector<Timing>& timings)
{
    double mapped = 0;
    double painted = 0;
    for (const Timing& timing : timings) {
        mapped += timing.mappedMs;
        painted += timing.paintedMs;
    }
    state.counters["mapped_ms"] = mapped / static_cast<double>(timings.size());
    state.counters["painted_ms"] = painted / static_cast<double>(timings.size());
}

std::vector<QByteArray> InstallerCommand()
{
    return {QFile::encodeName(Work(QStringLiteral("root/opt/bramo-installer/installer"))),
            "--action",
            "install",
            "--package-path",
            QFile::encodeName(Work(QStringLiteral("repo/product"))),
            "--product-id",
            "bramo.sample",
            "--product-ver",
            "1.0",
            "--product-lang",
            "en-us"};
}

// The compiled QML and the logs of earlier runs go; the cold form takes every cache too.
void ForgetRuns(bool cold)
{
    QDir(Work(QStringLiteral("tmp"))).removeRecursively();
    QDir().mkpath(Work(QStringLiteral("tmp")));
    if (cold) {
        QDir(Work(QStringLiteral("root/var/cache"))).removeRecursively();
        QDir(Work(QStringLiteral("home/cache"))).removeRecursively();
    }
}

void BM_WizardFirstWindow(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    const bool software = state.range(1) != 0;
    if (!PrepareMachine() || !TheDisplay().IsRunning()) {
        state.SkipWithError("the sample machine or Xvfb could not be made");
        return;
    }
    // The warm form's cache is made once before it is timed.
    static bool warmed = false;
    if (!cold && !warmed) {
        Timing ignored;
        TimeFirstWindow(InstallerCommand(), software, ignored);
        warmed = true;
    }
    std::vector<Timing> timings;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetRuns(cold);
        state.ResumeTiming();
        Timing timing;
        if (!TimeFirstWindow(InstallerCommand(), software, timing)) {
            state.SkipWithError("the installer showed no painted window");
            return;
        }
        state.SetIterationTime(timing.paintedMs / 1000.0);
        timings.push_back(timing);
    }
    Report(state, timings);
}
BENCHMARK(BM_WizardFirstWindow)
    ->ArgNames({"cold", "software"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_QuickWindowBaseline(benchmark::State& state)
{
    const bool software = state.range(0) != 0;
    if (!PrepareMachine() || !TheDisplay().IsRunning()) {
        state.SkipWithError("Xvfb could not be made");
        return;
    }
    std::vector<Timing> timings;
    for (auto _ : state) {
        Timing timing;
        if (!TimeFirstWindow({QByteArrayLiteral(BRAMO_BENCH_BIN_DIR "/QuickWindowBaseline")}, software,
                             timing)) {
            state.SkipWithError("the baseline showed no painted window");
            return;
        }
        state.SetIterationTime(timing.paintedMs / 1000.0);
        timings.push_back(timing);
    }
    Report(state, timings);
}
BENCHMARK(BM_QuickWindowBaseline)
    ->ArgNames({"software"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("load", [] {
        QFile load(QStringLiteral("/proc/loadavg"));
        return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed().toStdString() : std::string();
    }());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::AddCustomContext("load after", [] {
        QFile load(QStringLiteral("/proc/loadavg"));
        return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed().toStdString() : std::string();
    }());
    benchmark::Shutdown();
    return 0;
}
