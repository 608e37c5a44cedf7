"""Every class's constructors, methods and data members against its table."""

import unittest

import Spanpy as S

# Member lists in registration order; types: float, int, int64 (64-bit ids),
# bool, str, a class name, ["Class"] for a list of it, [float] for numbers,
# "foreign" for a list of a type scripts cannot hold, "opaque" for one such
# object, [str*N] for rows of N texts.
MEMBERS = {
    "SectionBaseData": "beamLineX:str beamLineY:str splitNumber:int strSecType:str strGradientCInfo:str "
                       "bAutoSortPoint:int neutralAxisType:int",
    "StandardSection": "strTitle:str bEmpty:bool regionType:str sectionFlag:str strName:str alfa:float "
                       "strKind:str strType:str strCX:str strCY:str",
    "ShapeSection": "strTitle:str bEmpty:bool regionType:str sectionFlag:str strType:str alfa:float "
                    "strDJType:str dDJRadius:float strCX:str strCY:str paramValuetable:[str*4]",
    "RegionSection": "strTitle:str bEmpty:bool regionType:str sectionFlag:str bClose:bool "
                     "coordValuetable:[str*6] isIsotherm:int addTMode:str m_addT:str m_downTMode:str m_downT:str",
    "SteelPlateSection": "strTitle:str bEmpty:bool regionType:str sectionFlag:str m_Points:foreign "
                         "m_strThick:opaque m_strTemplate:str m_bMirror:bool m_bRigid:int rigidType:int "
                         "startFixed:int endFixed:int layoutType:int stableReductionFactor:int "
                         "numberOfLongRib:int plateType:str m_veCRibGroupData:foreign",
    "ScriptSection": "",
    "CableAnchor": "strTitle:str posX:str posY:str vertCalMethod:str",
    "SupportPosition": "strTitle:str posX:str posY:str",
    "StressCalPoint": "strTitle:str applySection:str posX:str posY:str bCalMain:bool bAutoCalcShear:bool",
    "TendonRelLine": "strTitle:str strType:str posX:str posY:str strAngle:float",
    "ValidCalWidth": "strTitle:str controlLineType:str strX:str strBX:str posType:str boxW:str boxBW:str "
                     "ltW:str rtW:str lbW:str rbW:str applyPart:str strBH:str strHH:str strHF:str bIn:bool",
    "ParamPoint": "x:float y:float strX:str strType:str strFunction:str",
    "ParamData": "strTitle:str strRemark:str defaultValue:float dScale:float strDimType:str startPt:[float] "
                 "endPt:[float] controlPointTable:[ParamPoint] leftLinkage:bool strLeftSection:str "
                 "strLeftRegion:str leftPtIndex:int rightLinkage:bool strRightSection:str strRightRegion:str "
                 "rightPtIndex:int dOffset:float",
    "ConstructionJoint": "strTitle:str applySection:str bToLeft:bool subSectionName:str strPos:str",
    "CorrugatedSteelWeb": "bValid:bool m_b0:str m_h0:str m_t3:str m_t4:str m_tw:str m_hw:str m_aw:str m_bw:str "
                          "m_cw:str m_dw:str m_num:int m_MatInfo:str",
    "TranSectionPropertyValue": "strSectionTitle:str propertyValues:VectorString",
    "TorsionResistance": "strType:str height:str width:str top:str bot:str web:str coreWidth:str coreHeight:str "
                         "stirrupMat:str zjMat:str stirrupD:str stirrupDist:str zjd:str zjcount:str",
    "SteelPlateReinforce": "strType:str thickness:str width:str angle:str count:str dist:str beginPos:str "
                           "endPos:str mat:str",
    "FiberboardReinforce": "strFlag:str thickness:str width:str angle:str layer:str topLayeringWidth:str "
                           "botLayeringWidth:str topToEdgeDist:str count:str dist:str beginPos:str endPos:str "
                           "mat:str",
    "PasteBendingSection": "strFlag:str thickness:str width:str verticalPos:str beginPos:str endPos:str id:int64",
    "TranSubSectionInfo": "strSectionFlag:str strMat:str structureOrder:str effectiveWidthMode:str "
                          "effectiveWidthType:str nDefaultNumber:int atmoLength:float reinforceSection:str "
                          "matAge:float",
    "BoxSectionParm": " ".join(n + ":float" for n in "H B L tt bt zf bf xf kf pl dD dG d n c x y u v dR yR".split()),
    "Kq4Section": "",
    "Point": "X:float Y:float Z:float type:str factor:str",
    "Direct": "X:float Y:float Z:float",
    "userCoord": "origin:Point xDir:Direct yDir:Direct name:str plantZ:float",
    "Polyline2D": "origin:Point XAxis:Direct YAxis:Direct",
    "Polyline3D": "planeCurve:[Point] vertCurve:[Point]",
    "ControlPolyLine": "typeID:int name:str pl2D:Polyline2D pl3D:Polyline3D vertices:[Point] length:float",
    "GJInfor": "name:str checkType:str GJTemplate:str weightFactor:float loadAge:float calLength:float "
               "beta:float referAxis:str bvertGj:bool bVertSection:bool bMirrorSection:bool bShowJJL:bool",
    "LocationInfo": "controlLine:str startPosition:str endPosition:str",
    "Node": "id:int64 strBeginDist:str beginDist:float bSpeNode:bool bStructBlock:bool StructNameLeft:str "
            "StructNameRight:str specialName:str isOutLable:bool bSpanLine:bool bXuanBiLine:bool "
            "isReduceMoment:bool Section:str suddenChangeSection:str fitType:str constraintWidth:float "
            "constraintPos:str subWeb:str suddenChangeSubWeb:str addWeight:float refAxis:str originPt:Point "
            "XAxis:Direct YAxis:Direct GJName:str",
    "DeckCrack": "startPosition:float endPostion:float",
    "StableFactorComposit": "checkNode:Node sideUnstableFactor:float MyBuck:float",
    "StableFactorSteel": "strName:str calLength:float YRotFactor:float MyFactor:float MyBuck:float "
                         "ZRotFactor:float MzFactor:float MzBuck:float",
    "ShearFactor": "pos:float factor:float",
    "BeamGJ": "id:int64 beamInfo:GJInfor lcInformation:LocationInfo nodesInGJ:[Node] DeckCrackGroup:[DeckCrack] "
              "StableFactorGroupComposit:[StableFactorComposit] StableFactorGroupSteel:[StableFactorSteel] "
              "startAndEndShearLength:str shearFactorGroup:[ShearFactor]",
    "CableGroup": "id:int64 name:str slopeNumberName:str cableNumber:int isSubGroup:bool mainGroupName:str "
                  "leftNumberMode:str leftNumber:str rightNumberMode:str rightNumber:str leftAnchorPos:str "
                  "rightAnchorPos:str isDrawLeft:bool materialName:str area:float areaMap:[float] "
                  "singleSlopCable:foreign",
    "MainCable2D": "id:int64 name:str material:str controlH:float fixPointNumber:int dArea:float "
                   "weightFactor:float lcInformation:LocationInfo nodeInCable:[Node]",
    "CableNode": "X:float Y:float Z:float specialName:str isSaddle:bool initialVaule:float clampWeight:float",
    "MainCable3D": "id:int64 name:str lcInformation:LocationInfo cableLine:[CableNode] material:str strArea:str "
                   "isAutoLine:bool weightFactor:float dipNode:CableNode dipCoordZ:float initialState:str",
    "PileRankFactor": "alongBeamNumber:int distAlongBeam:float FaceBeamNumber:int distFaceBeam:float",
    "PileCap": "capType:str capMaterial:str capThick:float capSideByBridge:float capSideFaceBridge:float "
               "isArrangInRank:bool pileRank:PileRankFactor pileGroupInfo:str rebarMaterial:str "
               "rebarByBridgeD:float rebarByBridgeH:float rebarByBridgeN:int rebarFaceBridgeD:float "
               "rebarFaceBridgeH:float rebarFaceBridgeN:int",
    "Pile": "pileType:str pileMaterial:str designedD:float length:float rebarMaterial:str "
            "rebarDistToPileSide:float rebarD:float rebarLength:float rebarNumber:int leastCenterDist:float "
            "isCalByMMethod:bool MmethodAccurate:str bendStiffReduction:float calLengthAlongBeam:str "
            "calLengthFaceBeam:str CalLengthOfPile:str clearBottonFactor:float tipDragProportion:float "
            "CalSectionPos:str hooping_type:str hooping_diam:float hooping_dist:str hooping_length:str",
    "CubicExtended": "material:str type:str sideByBridge:float sideFaceBridge:float",
    "UShapeExtended": "material:str type:int dAlfa:float dFrontLength:float dFrontWidth:float dLeftLength:float "
                      "dRightLength:float dSideWidth:float strExPandInfo:str",
    "WashAndGeo": "fdnTopElev:float groundElev:float localElev:float drillID:str",
    "Foundation": "name:str type:str dbeta:float foundationCenter:Point pileFoundation:Pile "
                  "pileCapFoundation:PileCap cubicExtendedFoundation:CubicExtended "
                  "uExtendedFoundation:UShapeExtended wag:WashAndGeo",
    "TranSoil": "m_szName:str m_bNotRock:int m_dFao:float m_dMu:float E1_coef:float m_bDank:int m_dK1:float "
                "m_dK2:float m_dK2_2:float m_dGama:float m_dGamaSat:float m_bEsorArr:int m_dEs:float "
                "m_Esi:[float] m_Pi:[float] m_dm:float m_dmo:float m_dFai:float m_dQik:float m_dQrX:float "
                "m_dFp:float m_dQrk1:float m_dQrk2:float m_dAi:float m_dAr:float m_strHatch:str m_color:int",
    "TranRock": "m_szName:str m_bNotRock:int m_dFao:float m_dMu:float E1_coef:float E2_coef:float m_dFrk:float "
                "m_dC0:float m_dC1:float m_dC2:float m_bWZZS:int m_strHatch:str m_color:int",
    "TranGeology": "m_vecSoil:[TranSoil] m_vecRock:[TranRock]",
    "TranDrillHole_SoilRock": "m_strName:str m_dH:float",
    "One_DrillHole": "m_szName:str m_dElev_Top:float m_WaterElev:str m_vecSoilRock:[TranDrillHole_SoilRock]",
    "TranDrillHole": "m_vecDrillHole:[One_DrillHole]",
    "SectionDef": "webRodNumber:str NodePos:float SectionName:str beta:float installStage:str",
    "WebRodGroup": "id:int64 name:str number:str leftNumberMode:str leftNumber:str rightNumberMode:str "
                   "rightNumber:str sectionDefGroup:[SectionDef] checkType:str GJTemplate:str weightFactor:float "
                   "stableFactorGroup:[StableFactorSteel] nSegment:int RigidArmlength:float",
    "RigidArm": "id:int64 name:str nodeGroup:str",
    "MRib": "m_bSymetric:int m_bLeftDir:int m_locateType:int m_dthick:float m_strTitle:str m_bBDWY:int "
            "m_Parameters:foreign m_hs:float m_ts:float m_bs0:float m_ts0:float m_nType:int m_strThick:str",
    "BridgeModel": "userCoordSystems:[userCoord] controlLines:[ControlPolyLine] beamGJGroup:VectorBeamGJ "
                   "cableGroups:[CableGroup] mainCables2D:[MainCable2D] mainCables3D:[MainCable3D] "
                   "founds:[Foundation] webRods:[WebRodGroup] rigidArmGroup:[RigidArm] "
                   "stiffeningRibTable:[MRib]",
}

METHODS = {
    "ShapeSection": ["setData", "addParam"],
    "RegionSection": ["addPoint", "addLinePoint", "setData", "setIsothermData"],
    "SteelPlateSection": ["addData", "addPoint", "addRib"],
    "ScriptSection": ["addScriptSection"],
    "ParamData": ["addControlPoint"],
    "ConstructionJoint": ["setData", "writeToFile"],
    "TorsionResistance": ["addData"],
    "FiberboardReinforce": ["addData"],
    "Kq4Section": ["setTitle", "addTemMode", "setGradientCInfo", "addStandardSection", "addShapeSection",
                   "addRegionSection", "addFixDimInfo", "addParamData", "createAndAddParam", "addConstParam",
                   "addSteelBoxSection", "addSupportPosition", "addStressCalPoint", "addCantileverLine",
                   "addTBeamCantileverLine", "addSplitLine", "addWebLine", "addIsotherm", "addLine",
                   "addCableAnchor", "addSGF", "addTendonRelLine", "addTendonRelLineWithTitle", "addGBJiaGu",
                   "addXWBJiaGu", "addKWGB", "addSectionFactor", "addSectionValue", "addMainSectionFactor",
                   "addMainSectionValue", "setSubSectionInfo", "addScriptSection", "setSectionBaseData",
                   "addKJCalcInfo", "addWaveWebInfo", "set", "addSection"],
    "ControlPolyLine": ["addPoint", "addVPoint", "addSpecPoint"],
    "BeamGJ": ["setBaseData", "setSection", "addSpecNode", "addNodes", "setInfo", "addStableFactor", "getName",
               "densify", "setConstruction"],
    "TranGeology": ["addVecSoil", "addVecRock"],
    "One_DrillHole": ["addSoilRock"],
    "TranDrillHole": ["addDrillHole", "addPdrillHole"],
    "MRib": ["addData", "addParameters", "addParam"],
    "BridgeModel": ["addControlLine2D", "addControlLine3D", "addControlLinePoints", "addBeamByLine",
                    "addMainCable2D", "addMainCable3D", "addBeam", "addComponent", "addRib", "addRigidArm"],
}


def members(name):
    return [tuple(item.split(":")) for item in MEMBERS[name].split()]


def properties(cls):
    return [k for k, v in vars(cls).items() if isinstance(v, property)]


def methods(cls):
    return [k for k, v in vars(cls).items()
            if not k.startswith("__") and not isinstance(v, property)]


SAMPLES = {"float": 2.5, "int": -7, "int64": 2**40, "bool": True, "str": "中文 text"}


class MemberTableTest(unittest.TestCase):
    def test_exact_members_and_methods(self):
        for name in MEMBERS:
            with self.subTest(cls=name):
                cls = getattr(S, name)
                self.assertEqual(properties(cls), [m for m, _ in members(name)])
                self.assertEqual(methods(cls), METHODS.get(name, []))

    def test_every_member_reads_and_writes_its_type(self):
        for name in MEMBERS:
            for member, kind in members(name):
                with self.subTest(cls=name, member=member):
                    obj = getattr(S, name)()
                    if kind in SAMPLES:
                        setattr(obj, member, SAMPLES[kind])
                        self.assertEqual(getattr(obj, member), SAMPLES[kind])
                        expected = int if kind == "int64" else eval(kind)
                        self.assertIs(type(getattr(obj, member)), expected)
                    elif kind == "[float]":
                        setattr(obj, member, (1, 2.5))
                        self.assertEqual(getattr(obj, member), [1.0, 2.5])
                    elif kind.startswith("[str*"):
                        width = int(kind[5:-1])
                        row = ["c%d" % i for i in range(width)]
                        setattr(obj, member, [row, tuple(row)])
                        self.assertEqual(getattr(obj, member), [row, row])
                        for bad in ([row[1:]], [row + ["x"]]):
                            with self.assertRaises(TypeError):
                                setattr(obj, member, bad)
                    elif kind == "opaque":
                        with self.assertRaisesRegex(TypeError, "^Unable to convert function return value"):
                            getattr(obj, member)
                        with self.assertRaises(TypeError):
                            setattr(obj, member, None)
                    elif kind == "foreign":
                        self.assertEqual(getattr(obj, member), [])
                        setattr(obj, member, [])
                        with self.assertRaises(TypeError):
                            setattr(obj, member, [1])
                    elif kind.startswith("["):
                        item = getattr(S, kind[1:-1])
                        setattr(obj, member, [item(), item()])
                        items = getattr(obj, member)
                        self.assertIsInstance(items, list)
                        self.assertEqual([type(i) for i in items], [item, item])
                        setattr(obj, member, ())
                        self.assertEqual(getattr(obj, member), [])
                    else:
                        cls = getattr(S, kind)
                        self.assertIs(type(getattr(obj, member)), cls)
                        setattr(obj, member, cls())
                        with self.assertRaises(TypeError):
                            setattr(obj, member, None)

    def test_numbers_and_flags_keep_their_rules(self):
        for name in MEMBERS:
            for member, kind in members(name):
                obj = getattr(S, name)()
                with self.subTest(cls=name, member=member):
                    if kind == "int":
                        for bad in (1.5, 2**31, -2**31 - 1, "1"):
                            with self.assertRaises(TypeError):
                                setattr(obj, member, bad)
                        setattr(obj, member, 2**31 - 1)
                    elif kind == "int64":
                        with self.assertRaises(TypeError):
                            setattr(obj, member, 2**63)
                    elif kind == "float":
                        setattr(obj, member, 3)
                        self.assertEqual(getattr(obj, member), 3.0)
                        with self.assertRaises(TypeError):
                            setattr(obj, member, "3")
                    elif kind == "bool":
                        with self.assertRaises(TypeError):
                            setattr(obj, member, "yes")
                    elif kind == "str":
                        setattr(obj, member, b"raw")
                        self.assertEqual(getattr(obj, member), "raw")
                        with self.assertRaises(TypeError):
                            setattr(obj, member, 1)

    def test_value_initialised_classes_hold_zeros(self):
        for name in ("DeckCrack", "ShearFactor", "StableFactorComposit"):
            obj = getattr(S, name)()
            numbers = [m for m, kind in members(name) if kind == "float"]
            self.assertEqual([getattr(obj, m) for m in numbers], [0.0, 0.0], name)
        self.assertIsInstance(S.StableFactorComposit().checkNode, S.Node)

    def test_constructors(self):
        for name in MEMBERS:
            getattr(S, name)()
            with self.subTest(cls=name), self.assertRaises(TypeError):
                getattr(S, name)(getattr(S, name)())  # no copy constructor
        self.assertEqual(S.BeamGJ("G1").getName(), "G1")
        with self.assertRaises(TypeError):
            S.BeamGJ(name="G1")  # positional


if __name__ == "__main__":
    unittest.main()
