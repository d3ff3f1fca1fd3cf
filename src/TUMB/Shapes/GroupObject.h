#pragma once

#include "TUMB/Object.h"

/// A part of a compound, with its pose in the compound's frame.
struct TUMB_SubObject {
    TUMB_Object* m_pObject = nullptr;
    BVector m_vPosition;
    BOrientation m_Orientation;

    bool operator==(const TUMB_SubObject&) const = default;
};

/// A compound: objects that are fixed to each other and move as one body.
///
/// It does not own its parts. They are not added to the simulator themselves, and a compound among them never collides.
class TUMB_GroupObject : public TUMB_Object {
public:
    TUMB_GroupObject();

    /// Does nothing if the same part is there already with the same pose.
    virtual void AddSubObject(TUMB_Object* part, const BVector& position, const BOrientation& orientation);
    virtual void RemoveSubObject(TUMB_Object* part);
    [[nodiscard]] virtual int GetNSubObjects() const { return m_SubObjects.GetSize(); }
    [[nodiscard]] virtual TUMB_SubObject GetSubObject(int index) const { return m_SubObjects[index]; }

    /// Takes the parts' total mass and shifts them so that their common mass centre is the compound's.
    virtual void SetupMassCenter();
    /// Puts each part where the compound's pose has it.
    virtual void PositionSubObjects();

    void SimulateTimeStep(double h) override;
    /// Takes the compound for the solid box round its parts.
    void SetupInertiaTensor(TInertiaTensorMode mode) override;
    void Prepare(TInertiaTensorMode mode) override;
    bool PointInsideObject(const BVector& point, double& depth) const override;

protected:
    TUMB_List<TUMB_SubObject> m_SubObjects{2, false, 1};

private:
    /// Fits the bounding radius to the box round the parts, and gives that box's size.
    BVector EncloseParts();
};
