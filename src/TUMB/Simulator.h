#pragma once

#include "TUMB/Joint.h"
#include "TUMB/Object.h"

#include <functional>
#include <optional>
#include <vector>

class TUMB_Convex;
class TUMB_GroupObject;

enum TUMB_Feature : uint32_t {
    TUMB_FEATURE_GRAVITY = 0x01,
    TUMB_FEATURE_AIR_DRAG = 0x02,           ///< With wind and gusts.
    TUMB_FEATURE_STACK_MASS = 0x08,         ///< A body takes less of an impulse the more rests on it.
    TUMB_FEATURE_COLLISION_CALLBACK = 0x10, ///< `cbCollision` after every response.
    TUMB_FEATURE_SUBSTEP_CALLBACKS = 0x20,
    TUMB_FEATURE_WAKE_UP = 0x80, ///< Stopped bodies that have lost their support wake.
    TUMB_FEATURE_TRIBES = 0x100, ///< Objects whose tribes share a bit pass through each other.
};

/// One end of an object's bounding box on one axis.
struct TUMB_SweepItem {
    double m_dValue = 0;
    int32_t m_nObject = 0;
    bool m_bBegin = false;
};

/// A world of objects and joints, which it points to but does not own.
///
/// The same scene, seed and clock give the same state bit for bit. Nearly every step is virtual, so that a derived
/// simulator can replace it. One thread only. Each section below has its own file in Simulator/.
class TUMB_Simulator {
public:
    using SweepList = TUMB_List<TUMB_SweepItem>;

    /// Takes two shapes and the compounds that they are parts of, or null. Gives whether they touch.
    using PairRoutine = bool (TUMB_Simulator::*)(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                 TUMB_Object* groupB);

    static constexpr double kDefaultTimeStep = 0.004;

    /// Gravity, air drag and waking are on.
    TUMB_Simulator();
    virtual ~TUMB_Simulator() = default;

    // The world.

    /// Makes room for `objectCount` objects, and forgets those that are there.
    virtual void Initialize(int objectCount, bool flag, int growBy);
    virtual void ClearAll();
    virtual void AddObject(TUMB_Object* object, bool /*unused*/ = false);
    /// The last object takes the removed one's index.
    virtual void RemoveObject(TUMB_Object* object);
    /// Call `ReconstructSweepLists` before the next step.
    virtual void RemoveObject_NEVER_USE_THIS(TUMB_Object* object) { m_Objects.Remove(object); }
    virtual void AddJoint(TUMB_Joint* joint) { m_Joints.Add(joint); }
    virtual void RemoveJoint(TUMB_Joint* joint) { m_Joints.Remove(joint); }
    [[nodiscard]] virtual int GetNumberOfObjects() const { return m_Objects.GetSize(); }
    [[nodiscard]] virtual TUMB_Object* GetObjectA(int index) const { return m_Objects[index]; }
    virtual TUMB_Object* operator[](int index) const { return m_Objects[index]; }
    /// The bytes in all lists of the library.
    [[nodiscard]] static int32_t GetBytesUsed() { return TUMB_MemoryCounter::m_nBytesAllocated; }

    /// Advances the world by `seconds` times the time control, in sub-steps. Gives 0.
    virtual int SimulateTimeStep(double seconds);

    virtual void Enable(TUMB_Feature feature) { m_nFeatures |= feature; }
    virtual void Disable(TUMB_Feature feature) { m_nFeatures &= ~feature; }
    [[nodiscard]] bool IsEnabled(TUMB_Feature feature) const { return (m_nFeatures & feature) != 0; }

    /// Simulated seconds for each second asked for.
    virtual void TimeControl(double factor) { m_dTimeControl = factor; }
    [[nodiscard]] virtual double GetTimeControl() const { return m_dTimeControl; }
    /// The length of a sub-step. While it is not above 0, nothing moves.
    virtual void SetTimeStep(double seconds) { m_dTimeStep = seconds; }
    [[nodiscard]] virtual double GetTimeStep() const { return m_dTimeStep; }
    /// Fits the sub-step, within its limits, so that a call takes `percent` of a 60 Hz frame.
    /// Switching it off brings back the step from before.
    virtual void SetAdaptiveTimeStepping(bool on, double percent, double minStep, double maxStep);

    /// The real time in seconds, which paces waking and adaptive stepping. By default the system's steady clock.
    void SetClock(std::function<double()> clock);
    /// Seeds the gusts and `TwistALittle`.
    void SetRandomSeed(uint32_t seed) { m_nRandomState = seed; }

    virtual void SetAirDragFactor(double factor) { m_dAirDragFactor = factor; }
    [[nodiscard]] virtual double GetAirDragFactor() const { return m_dAirDragFactor; }
    /// The wind is an impulse for each sub-step. At each call it is drawn anew: up to `factor` times the wind speed,
    /// plus a gust of about `amplitude` at most on each axis.
    virtual void SetWindSpeed(const BVector& wind) { m_vWindSpeed = m_vWind = wind; }
    virtual void SetMaxWindGust(double factor, const BVector& amplitude);
    virtual void SetGravitationDirectionAndForce(const BVector& gravity);
    [[nodiscard]] virtual BVector GetGravitationDirectionAndForce() const { return m_vGravity; }
    /// Does nothing: gravity is the same everywhere.
    virtual void SetGravitationPointAndForce(const BVector& /*point*/, double /*force*/) {}

    /// Both act one sub-step late, and the drag is not scaled by `h`. Vehicles are tuned to this.
    virtual void ApplyGravity(double h, TUMB_Object* object);
    virtual void ApplyAirDrag(double h, TUMB_Object* object);

    // Hooks. The library calls only the first three.

    virtual void cbBeforeSimulationSubStep(double /*h*/) {}
    virtual void cbAfterSimulationSubStep(double /*h*/) {}
    /// `impulse` acted on `a`. Parts are reported as their compounds.
    virtual void cbCollision(TUMB_Object* /*a*/, TUMB_Object* /*b*/, BVector /*point*/, BVector /*impulse*/) {}
    virtual void cbCollision(TUMB_Object*, TUMB_Object*, BVector, BVector, BVector) {}
    virtual void cbCollision(BVector, BVector) {}
    virtual void cbCollision(BVector) {}
    virtual void cbBeforeCollisions(bool) {}
    virtual void cbAfterCollisions(bool) {}
    virtual void cbContactBegin(TUMB_Object*, TUMB_Object*) {}
    virtual void cbContactEnd(TUMB_Object*, TUMB_Object*) {}

    // The broad phase: sweep and prune over the bounding boxes.

    /// Sorts the sweep lists and finds all overlaps at once. Without it the next sub-step does, more slowly.
    virtual void PrepareCollisionDetection();
    virtual void AddObjectToSweepLists(TUMB_Object* object, int index);
    /// Builds the sweep lists and overlaps anew from the list of objects.
    virtual void ReconstructSweepLists();
    /// Records or forgets the overlap of the objects with these indices, as their boxes now lie.
    void UpdateObjectOverlapStatus(int first, int second);
    /// Whether the bounding spheres overlap.
    [[nodiscard]] virtual bool ObjectsOverlap(TUMB_Object* a, TUMB_Object* b) const;
    virtual void InsertionSort(SweepList& list);
    /// Sorts a nearly sorted list to within a millimetre, and updates the overlaps of items that change places.
    virtual void InsertionSort2(SweepList& list);
    virtual void FastQuickSort(SweepList& list);
    /// Leaves runs of up to five items unsorted.
    virtual void QuickSort(SweepList& list, int low, int high);
    virtual void QSswap(SweepList& list, int first, int second);

    // The narrow phase: from overlapping boxes to pair routines.

    /// Collides all overlapping pairs. Gives how many touched, and in `tested` how many were looked at.
    virtual int CollideObjectsAdvanced(double h, int& tested, char* /*unused*/ = nullptr);
    /// Has objects of `type` meet all types known so far through `routine`, which gets them first.
    /// A type outside 1 to 15 is ignored.
    virtual void RegisterUserDefinedObjectType(int type, PairRoutine routine);
    virtual bool CollideGroups(TUMB_GroupObject* a, TUMB_GroupObject* b);
    virtual bool CollideGroupWithObject(TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther);
    virtual bool TestGroups(TUMB_GroupObject* a, TUMB_GroupObject* b);
    virtual bool TestGroupWithObject(TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther);

    // Pair routines. `Collide` separates the shapes and responds; `Test` only looks.

    virtual bool CollideSphereWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideSphereWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideCylinderWithCylinder(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideCylinderWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideConvexWithConvex(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideConvexWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideConvexWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool CollideObjectsAsBoundingSpheres(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA,
                                                 TUMB_Object* groupB);
    virtual bool TestSphereWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool TestSphereWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool TestConvexWithConvex(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool TestConvexWithSphere(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    virtual bool TestConvexWithHalfSpace(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);

    // These pairs pass through each other, and a cylinder never counts as supported.

    virtual bool CollideDummy(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool CollideSphereWithCylinder(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool CollideCylinderWithConvex(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool TestSphereWithCylinder(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool TestCylinderWithCylinder(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool TestCylinderWithHalfSpace(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }
    virtual bool TestCylinderWithConvex(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) { return false; }

    /// Turns the box by a tiny random angle, so that two boxes do not stay exactly parallel.
    void TwistALittle(TUMB_Convex* box);

    // The response.

    [[nodiscard]] virtual double CombinedFriction(double a, double b) const { return a * 0.5 + b * 0.5; }
    /// Separates and responds, for a pair routine that has found its contact. `normal` points from `b` to `a`.
    virtual void ApplyCustomCollision(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB,
                                      BVector point, BVector normal, double depth);
    /// Works out how the contact slides and bounces. `moveA` and `moveB` tell the bodies how far they were moved.
    virtual void ApplyCollision(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB, BVector point,
                                BVector normal, BVector& moveA, BVector& moveB);
    /// Gives both bodies their impulse, also when they are already parting. Friction is not bounded by it.
    virtual void ApplyCollisionForce(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB,
                                     const BVector& point, const BVector& normal, const BVector& tangent,
                                     double restitution, double friction, bool hasTangent, BVector& moveA,
                                     BVector& moveB);

    // Resting and waking.

    /// After a response: stops either body if it has come to rest, and wakes it if it was struck.
    virtual void StopSlowlyMovingObjects(TUMB_Object* a, TUMB_Object* b);
    /// `factor` scales the body's own limit.
    [[nodiscard]] virtual bool RotatesSlowly(TUMB_Object* object, double factor) const;
    [[nodiscard]] virtual bool MovesSlowly(TUMB_Object* object, double factor) const;
    /// True for a body that lies flat on a static partner or on a stopped one below it.
    [[nodiscard]] virtual bool IsAllowedToStopRotating(TUMB_Object* object, TUMB_Object* partner) const;
    [[nodiscard]] virtual bool IsAllowedToStopMoving(TUMB_Object* /*object*/, TUMB_Object* /*partner*/) const {
        return true;
    }
    /// A hook, called before two shapes are separated.
    virtual void UpdateSupportStatus(TUMB_Object*, TUMB_Object*, TUMB_Object*, TUMB_Object*) {}
    /// Stops a supported convex that hardly moved in the last sub-step.
    void CoolDown(TUMB_Object* object, double h);
    /// Now and then, wakes the stopped bodies that nothing supports any more.
    virtual void WakeUpObjects();
    virtual void WakeUpObjectsOnTopOfThisObject(TUMB_Object* object);

protected:
    struct DispatchEntry {
        PairRoutine m_pRoutine = &TUMB_Simulator::CollideDummy;
        bool m_bSwap = false; ///< The routine takes the two shapes in the other order.
    };
    using DispatchMatrix = std::array<std::array<DispatchEntry, TUMB_TYPE_LIMIT>, TUMB_TYPE_LIMIT>;

    void UpdateSweepValues();
    /// Finds the overlaps from the sorted z list, as the boxes lay at `UpdateSweepValues`.
    void InitializeObjectOverlapStatus();

    /// Pushes two shapes apart by `depth`, the lighter one farther. `normal` points from `b` to `a`.
    void MoveObjectsToContact(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB, BVector normal,
                              double depth, BVector& moveA, BVector& moveB);
    /// The velocity of a rigid body's point, whatever a derived body would answer.
    [[nodiscard]] static BVector PointVelocityOnBody(const TUMB_Object* object, const BVector& point);

    BVector m_vScratch; ///< Takes a displacement that nobody needs.
    TUMB_List<TUMB_Object*> m_Objects;
    TUMB_List<TUMB_Joint*> m_Joints;
    SweepList m_SweepX;
    SweepList m_SweepY;
    SweepList m_SweepZ;
    DispatchMatrix m_CollideMatrix;
    DispatchMatrix m_TestMatrix;
    int m_nObjectTypes = TUMB_TYPE_GROUP; ///< One more than the highest type that has routines.

    bool m_bAdaptiveTimeStepping = false;
    double m_dAdaptiveBudget = 0;
    double m_dMinTimeStep = 0.0001;
    double m_dMaxTimeStep = 0.02;
    double m_dTimeStep = kDefaultTimeStep;
    double m_dTimeControl = 1;
    uint32_t m_nFeatures = TUMB_FEATURE_GRAVITY | TUMB_FEATURE_AIR_DRAG | TUMB_FEATURE_WAKE_UP;

    BVector m_vWindSpeed;
    BVector m_vWind;
    double m_dGustFactor = 0;
    BVector m_vMaxWindGust;
    BVector m_vGravity{0, 0, -9.81};
    BVector m_vUp{0, 0, 1};
    double m_dAirDragFactor = 5e-6;

    int m_nWakeUpInterval = 50; ///< Milliseconds.
    double m_dWakeUpProbe = 0.05;

private:
    struct Box {
        BVector min;
        BVector max;
        [[nodiscard]] bool Touches(const Box& other) const;
    };
    enum class Pass { Collide, Test };

    std::array<SweepList*, 3> SweepLists() { return {&m_SweepX, &m_SweepY, &m_SweepZ}; }
    /// 0 to 1.
    double NextRandom();
    void DrawWind();
    void RunSubStep(double h);

    [[nodiscard]] Box BoxOf(int index) const;
    void SetOverlap(int first, int second, bool overlap);
    static void ForgetOverlaps(TUMB_Object& object);

    void InstallPairRoutines();
    [[nodiscard]] bool NeedsTest(TUMB_Object& a, TUMB_Object& b) const;
    bool Route(Pass pass, TUMB_Object* a, TUMB_Object* b);
    bool Dispatch(Pass pass, TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB);
    bool DispatchGroups(Pass pass, TUMB_GroupObject* a, TUMB_GroupObject* b);
    bool DispatchParts(Pass pass, TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther);
    bool RouteGroup(Pass pass, TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther);
    void UpdateStackMasses();

    bool SettleAgainst(TUMB_Object* object, TUMB_Object* partner);
    [[nodiscard]] bool HasVerticalAxis(TUMB_Object* object) const;
    bool IsSupported(TUMB_Object* object);

    std::vector<Box> m_boxes; ///< By object index, as of `UpdateSweepValues`.
    double m_dSavedTimeStep = kDefaultTimeStep;
    std::function<double()> m_clock;
    std::optional<double> m_lastWakeUp;
    uint32_t m_nRandomState = 1;
};
