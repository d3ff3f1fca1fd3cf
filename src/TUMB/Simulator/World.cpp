/*
 * Keeps the world's lists and settings and advances its time. SimulateTimeStep handles wake-up and
 * wind once per call, then cuts the time into sub-steps; RunSubStep moves the objects, steps the
 * joints and then collides. Adding an object appends to the sweep lists, while removing one
 * rebuilds them, because their items refer to objects by index.
 */
#include "TUMB/Simulator.h"

#include <chrono>

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

TUMB_Simulator::TUMB_Simulator() : m_clock(SteadySeconds) {
    InstallPairRoutines();
}

void TUMB_Simulator::Initialize(int objectCount, bool flag, int growBy) {
    m_Objects.Initialize(objectCount, flag, growBy);
    for (SweepList* list : SweepLists())
        list->Initialize(2 * objectCount, flag, 2 * growBy);
}

void TUMB_Simulator::ClearAll() {
    m_Objects.ClearList();
    m_Joints.ClearList();
    for (SweepList* list : SweepLists())
        list->ClearList();
}

void TUMB_Simulator::AddObject(TUMB_Object* object, bool) {
    // The object may have been in a world before, among objects that are gone by now.
    ForgetOverlaps(*object);
    object->m_dStackMass = object->GetMass();
    // The items land at the end of the lists without a real value; as InsertionSort2 moves them
    // into place, the passes reveal the new object's first overlaps.
    AddObjectToSweepLists(object, m_Objects.Add(object));
}

void TUMB_Simulator::RemoveObject(TUMB_Object* object) {
    m_Objects.Remove(object);
    ReconstructSweepLists();
}

void TUMB_Simulator::SetAdaptiveTimeStepping(bool on, double percent, double minStep, double maxStep) {
    constexpr double kFrameSeconds = 1.0 / 60;

    m_bAdaptiveTimeStepping = on;
    if (!on) {
        m_dTimeStep = m_dSavedTimeStep;
        return;
    }
    // Saved so that switching off can bring back the fixed step. The budget is in seconds: 50
    // percent of a frame is about 0.0083.
    m_dSavedTimeStep = m_dTimeStep;
    m_dAdaptiveBudget = percent / 100 * kFrameSeconds;
    m_dMinTimeStep = minStep;
    m_dMaxTimeStep = maxStep;
}

void TUMB_Simulator::SetClock(std::function<double()> clock) {
    m_clock = std::move(clock);
    // Times of different clocks cannot be compared, so the wake-up timer starts afresh.
    m_lastWakeUp.reset();
}

void TUMB_Simulator::SetMaxWindGust(double factor, const BVector& amplitude) {
    m_dGustFactor = factor;
    m_vMaxWindGust = amplitude;
}

void TUMB_Simulator::SetGravitationDirectionAndForce(const BVector& gravity) {
    m_vGravity = gravity;
    m_vUp = (-gravity).Normalized();
}

int TUMB_Simulator::SimulateTimeStep(double seconds) {
    if (IsEnabled(TUMB_FEATURE_WAKE_UP))
        WakeUpObjects();
    if (IsEnabled(TUMB_FEATURE_AIR_DRAG))
        DrawWind();

    const double total = seconds * m_dTimeControl;
    for (double done = 0; total > done && m_dTimeStep > 0;) {
        // The last sub-step takes what is left: 0.025 in steps of 0.01 gives 0.01, 0.01 and 0.005.
        // The time done is advanced before the sub-step runs, since m_dTimeStep may change after
        // it.
        const double h = std::min(m_dTimeStep, total - done);
        done += m_dTimeStep;
        if (!m_bAdaptiveTimeStepping) {
            RunSubStep(h);
            continue;
        }
        const double start = m_clock();
        RunSubStep(h);
        // Fits the whole call into the budget: with a total of 0.016, a budget of 0.008 and 0.002
        // spent on this sub-step, 4 steps are affordable and the next is 0.004 long, if the limits
        // allow it.
        const double affordableSteps = m_dAdaptiveBudget / (m_clock() - start);
        m_dTimeStep = std::min(std::max(m_dMinTimeStep, total / affordableSteps), m_dMaxTimeStep);
    }
    return 0;
}

// Callbacks and joints may add and remove objects, so the lists are walked by index.
void TUMB_Simulator::RunSubStep(double h) {
    if (IsEnabled(TUMB_FEATURE_SUBSTEP_CALLBACKS))
        cbBeforeSimulationSubStep(h);

    for (int i = 0; i < m_Objects.GetSize(); ++i) {
        TUMB_Object* const object = m_Objects[i];
        if (!object->IsDynamic())
            continue;
        CoolDown(object, h);
        object->SimulateTimeStep(h);
        // Stopped objects get gravity too. It comes after the move, which therefore does not
        // include it yet.
        if (IsEnabled(TUMB_FEATURE_GRAVITY))
            ApplyGravity(h, object);
        if (IsEnabled(TUMB_FEATURE_AIR_DRAG))
            ApplyAirDrag(h, object);
    }
    for (int i = 0; i < m_Joints.GetSize(); ++i)
        m_Joints[i]->Step(h);

    int tested = 0;
    CollideObjectsAdvanced(h, tested);

    if (IsEnabled(TUMB_FEATURE_SUBSTEP_CALLBACKS))
        cbAfterSimulationSubStep(h);
}

void TUMB_Simulator::ApplyGravity(double h, TUMB_Object* object) {
    object->ApplyForce(m_vGravity * (h * object->GetMass()));
}

void TUMB_Simulator::ApplyAirDrag(double, TUMB_Object* object) {
    if (object->UsesAccurateAerodynamics())
        return;
    const BVector velocity = object->GetVelocity();
    const double speed = velocity.Length();
    // The drag grows with the cube of the speed, so twice the speed meets eight times the
    // resistance.
    object->ApplyForce(velocity * (-(speed * speed) * m_dAirDragFactor * object->GetRoughSize()) + m_vWind);
}

void TUMB_Simulator::DrawWind() {
    constexpr double kGustSpan = 2.15;

    BVector gust;
    // A gust runs from minus the amplitude to 1.15 times it: an amplitude of 2 gives -2 to 2.3.
    // The axis order fixes which random number each axis gets.
    for (const int axis : {2, 1, 0})
        gust[axis] = NextRandom() * (kGustSpan * m_vMaxWindGust[axis]) - m_vMaxWindGust[axis];
    m_vWind = m_vWindSpeed * (m_dGustFactor * NextRandom()) + gust;
}

double TUMB_Simulator::NextRandom() {
    constexpr uint32_t kMax = 32767;
    // Unsigned overflow simply wraps, so a given state leads to the same sequence again. Results
    // lie between 0 and 1, both included.
    m_nRandomState = m_nRandomState * 214013u + 2531011u;
    return ((m_nRandomState >> 16) & kMax) / static_cast<double>(kMax);
}
