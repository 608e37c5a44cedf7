"""Every class's constructors, methods and data members against its table."""

import unittest

import Spanpy as S

# Member lists in registration order; types: float, int, int64 (64-bit ids),
# bool, str, a class name, ["Class"] for a list of it, [float] for numbers,
# "foreign" for a list of a type scripts cannot hold ("foreign+" when a new
# object's list holds entries), "object" for a single member of such a type,
# VectorString, rows2/rows3 for lists of rows of two or three texts, wave for
# rows of two numbers, pairs for (PositionInfo, float) tuples, "readonly" for
# a read-only flag, [str*N] for rows of N texts, "opaque" for one object of a
# type scripts cannot hold.
FLOATS = lambda names: " ".join(n + ":float" for n in names.split())
INTS = lambda names: " ".join(n + ":int" for n in names.split())
FLAGS = lambda names: " ".join(n + ":bool" for n in names.split())
TEXTS = lambda names: " ".join(n + ":str" for n in names.split())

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

    "LinearLoad": "name:str type:str direction:str coord:str startPos:PositionInfo startLoad:float "
                  "endPos:PositionInfo endLoad:float",
    "PointLoad": "name:str type:str position:PositionInfo " + FLOATS("fx fy fz mx my mz") + " coord:str",
    "ForcedDisplacement": "name:str support:str " + FLOATS("dx dy dz rx ry rz") + " id:int",
    "BoundarySupport": "name:str node:object seat:str supportType:str flx:foreign+ mix:foreign+ id:int",
    "MasterSlaveConstraint": "name:str mainNode:object seat1:str subNode:object seat2:str "
                             + FLAGS("dx dy dz rx ry") + " rz:readonly",
    "FreedomRelease": "name:str node:object " + FLAGS("dx dy dz rx ry rz w") + " coord:str",
    "BucklingLinearLoad": "name:str direction:str startPos:PositionInfo startLoad:float endPos:PositionInfo "
                          "endLoad:float",
    "BucklingPointLoad": "name:str coord:str position:PositionInfo " + FLOATS("fx fy fz mx my mz"),
    "BucklingAnalysis": "modNumber:int wholeTemp:str gradientTemp:str linear:[BucklingLinearLoad] "
                        "concentrated:[BucklingPointLoad]",
    "ComponentInstallUninstall": TEXTS("option component componentPart"),
    "TendonInstallUninstall": TEXTS("option tendonName tendonGroup"),
    "ElasticConnection": "name:str node1:object seat1:str node2:object seat2:str "
                         + FLOATS("connectPos directionAngle dx dy dz rx ry rz"),
    "HangBasket": TEXTS("install pouring anchor forward uninstall"),
    "AdjustChain": "m_cableGroup:str m_cableNum:str m_force:float m_adjustType:str",
    "PreventOverturn": "name:str num:str point:VectorString",
    "ConstructionJsonInterface": "name:str dayCount:int tempAverage:float tempUp:float tempDown:float note:str "
                                 "createTendonMatrix:bool m_data_linear_load:[LinearLoad] "
                                 "m_data_concentrated_load:[PointLoad] "
                                 "m_data_forced_displacement:[ForcedDisplacement] "
                                 "m_data_gradient_temperature:[GradientTemperature] "
                                 "m_data_boundary_support:[BoundarySupport] "
                                 "m_data_master_slave_constraint:[MasterSlaveConstraint] "
                                 "m_data_freedom_release:[FreedomRelease] m_data_buckling:BucklingAnalysis "
                                 "m_data_component_install_uninstall:[ComponentInstallUninstall] "
                                 "m_data_tendon_install_uninstall:[TendonInstallUninstall] "
                                 "m_data_elastic_connection:[ElasticConnection] hangBasket:HangBasket "
                                 "m_prevent_oveturn_method:str m_pavent_axisLine:str "
                                 "m_data_prevent_oveturns:[PreventOverturn] m_data_adjust_chain:[AdjustChain]",

    "PositionInfo": "type:int component:str node:str " + FLOATS("dX dY dZ"),
    "ImpactStandMethod": "structorType:str dL:float strComponent:str strNode:str iSide:int "
                         + FLOATS("dM1 dF dN dHg dhc dh dnada df"),
    "GradientTemperature": TEXTS("name component temMode"),
    "OperationBuckling": TEXTS("modNumber wholeTemp gradientTemp") + " bucklingCombination:rows2",
    "OperationShakeSelf": TEXTS("modNumber loadToQuality") + " pointLoad:rows2 uniformLoad:rows3",
    "VerticalInfluenceLine": "name:str span:float units:VectorString " + TEXTS("activeLoad drivingLine partialLoadD")
                             + " " + FLOATS("impactFactorP impactFactorN sidewalkWidth"),
    "HorizontalInfluenceLine": "name:str units:VectorString activeLoad:str activeFactor:pairs crowd:str "
                               "crowdFactor:pairs bridgeLayout:object impactFactorP:float impactFactorN:float",
    "MulSecMethod": "x:float y:float",
    "InfluenceSurface": "name:str units:VectorString carLoad:str crowdLoad:str span:float "
                        + TEXTS("impactFactorP impactFactorN loadStep sidewalkWidth")
                        + " carFactor:float crowdFactor:float horArrange:foreign mulArrange:[MulSecMethod]",
    "OperationReactionForce": "name:str supports:VectorString",
    "OperationJsonInterface": "",
    "EarthquakeAnalysisGeneral": TEXTS("note checkComponent modNumber spectrumReduction internalForceReduction "
                                       "timeHistoryRule") + " considerInternalForce:bool "
                                 + TEXTS("dampingRatio checkMethod") + " outputNormalSecStrengthByM:bool "
                                 + TEXTS("foundationMFactor foundationCapacityFactor loadToQuality"),
    "NonlinearConnection": "name:str node1:object seat1:str node2:object seat2:str "
                           + TEXTS("connectPos directionAngle direction stiffness stiffness2nd yieldStrength")
                           + " characteristic:object",
    "EarthquakeDamping": "name:str node1:object seat1:str node2:object seat2:str connectPos:str m_bground:bool "
                         + TEXTS("directionAngle stiffnessCoeff dampingFactor dampingExponent"),
    "ResponseSpectrum": "hRule:str vRule:str hRulePtr:object vRulePtr:object "
                        + TEXTS("hFunction vFunction calcDirection combinationMethod directionCombination "
                                "effectRule vAngle"),
    "SeismicWave": "name:str wave:wave",
    "TimeHistory": TEXTS("name method") + " angle:float " + TEXTS("lWave tWave vWave")
                   + " " + FLOATS("time timeStep stepNum") + " linear:bool deviation:float iterationNum:int "
                   "period:float",
    "Load": "linearLoad:[BucklingLinearLoad] pointLoad:[BucklingPointLoad]",
    "EarthquakePushover": "name:str pushoverLoad:object movingValue:object checkPoint:foreign "
                          "installledComponent:foreign dEqualFraction:float checkComponent:foreign checkMethod:str",
    "EarthquakeJsonInterface": "name:str general:EarthquakeAnalysisGeneral",
    "KnockAnalysisJsonInterface": "",
    "MaterialDefine": "",

    "KQ4Model": "generalInfo:KQ4ModelGeneral operation:OperationJsonInterface",
    "KQ4Project": "",
    "KQ4ModelGeneral": "m_nType:int " + TEXTS("m_description m_calcCode") + " m_dGama0:float m_dRH:float "
                       + TEXTS("m_corrosion m_modeType m_constraints") + " "
                       + INTS("m_bPreStress m_bShrink m_bCreep m_bLiveLoad m_bLiveLoadLayout m_bLongHorForceCalc "
                              "m_bStable m_bVibration m_bOverTurnCalc m_bEarthQuakeCalc m_bCheck m_bAdjustTendon "
                              "m_bAdjustCable m_bInitPos m_bMomentAdjust m_nSteelStressPoint m_bGeoNolinear "
                              "m_bGeoRigid m_bNeedStrAnl")
                       + " m_dStiffEleStiffAdjustCoeff:float m_changingConstructStageMaterialE:int "
                         "m_nSubDivType:int m_vecSubDiv:foreign m_Crit_F:float m_Crit_Disp:float",
    "tendonMaterial": "m_dHoleArea:float m_nNum:int "
                      + FLOATS("m_dFrictionCoff m_dLocalCoff m_dTemperature m_dS m_dHuisuo")
                      + " m_bPreTensile:int m_bExternal:int "
                      + FLOATS("m_dZhangla m_dExternalMax m_dPreTensileLen m_dChaozhanglaFactor") + " "
                      + TEXTS("m_ID m_MatID m_strUserNote"),
    "tendonLayoutItem": "m_name:str m_refLine:str m_dOffset:float m_pwName:str m_nStretchBatch:str "
                        "m_juxtaposition:int",
    "tendonConnector": "m_xRefLine:str m_dOffset:float m_constructionDirection:str",
    "tendonPW": "m_pwName:str m_symmetryAxis:str m_points:foreign",
    "tendonItem": TEXTS("m_name m_symmetryAxis m_steelType m_tensileType")
                  + " m_points:foreign m_layouts:[tendonLayoutItem] m_tendonConnectors:[tendonConnector]",
    "verticalTendonItem": TEXTS("m_name m_steelType m_tensileType") + " m_nStretchBatch:int m_nHorizontalCount:int "
                          + FLOATS("m_dOffsetTop m_dOffsetBot m_dStart m_dDistance m_nLengthwaysCount"),
    "Tendon": "m_name:str m_tendonList:[tendonItem] m_pwList:[tendonPW] m_verticalTendonList:[verticalTendonItem] "
              "m_tendonMaterialList:[tendonMaterial]",
    "shearConnectionItem": "m_type:str m_subSec:str m_nHorizontalCount:int "
                           + FLOATS("m_dDiameter m_dTensileStrength m_dStudEs m_dCircularHoleDiameter m_kkb_thickness")
                           + " m_kkb_cl_name:str m_gccj_cl_name:str "
                           + FLOATS("m_dStart m_dDistance m_nLengthwaysCount"),
    "ribItem": TEXTS("m_masterName m_typeName m_layoutSide"),
    "stiffeningRibItem": "m_ribItem:[ribItem] " + FLOATS("m_dStart m_dDistance m_nLengthwaysCount"),
    "StiffeningRib": "m_name:str m_shearConnectionList:[shearConnectionItem] "
                     "m_stiffeningRibList:[stiffeningRibItem]",
    "steelBarLayoutItem": "m_name:str m_refLine:str m_dOffset:float",
    "steelBarSecLayoutItem": "m_name:str m_refLine:str m_dOffset:float m_totalLen:float m_offsetStartVec:[float]",
    "steelBarItem": "m_name:str m_steelType:str m_nUtilityType:int m_bFrame:bool m_dDiameter:float "
                    "m_juxtaposition:int m_points:foreign m_layouts:[steelBarLayoutItem]",
    "lengthwaysSteelBarItem": "m_bCircleJM:int m_fSpace:float m_nLayout:int",
    "lengthwaysSteelSideWayBarItem": "m_SpaceVec:[float]",
    "slopeSteelBarItem": "m_SpaceVec:[float]",
    "stirrupSteelItem": TEXTS("m_Name m_SteelType m_StirrupType m_subSec") + " m_HorizontalCount:int "
                        "m_dDiameter:float m_HorizontalCountH:int "
                        + FLOATS("m_dDiameterH m_dStart m_dDistance m_nLengthwaysCount"),
    "SteelBar": "m_name:str m_lengthwaysSteelBarList:[lengthwaysSteelBarItem] "
                "m_lengthwaysSteelSideWayBarList:[lengthwaysSteelSideWayBarItem] "
                "m_slopeSteelBarList:[slopeSteelBarItem] m_stirrupSteelList:[stirrupSteelItem]",
    "TL_GMStructure": "beam_num:int " + FLOATS("calculated_span beam_width Ix Iy ITx ITy distance_a tx ty GE_ratio"),
    "TL_SpecialLoad": "m_wheel_weight:float m_wheel_distance:float",
    "TL_DeckLayout": "m_type:str m_width:float m_car_count:int m_dead_load:float m_isManren:int",
    "TL_LoadInfo": "m_Qichestr:str m_deck_position:float m_fDiscount:bool m_vec_specialload:[TL_SpecialLoad] "
                   "m_vec_DeckLayouts:[TL_DeckLayout]",
    "KQ4TLModel": "m_ItemTypeStr:str m_Item:str m_vec_GangganDistance:[float] m_vec_PianyaDistance:[float] "
                  "m_vec_PianyaI:[float] m_Pianya_L:float m_Pianya_GE:float m_vec_PianyaIT:[float] "
                  "m_PianyaBeta:float m_B:[float] m_I:[float] m_IT:[float] m_DL:[float] m_IL:[float] m_DR:[float] "
                  "m_IR:[float] m_Hinge:[int] m_Lo:float m_GE:float m_GMstructdata:TL_GMStructure "
                  "m_LiveLoad_new:TL_LoadInfo m_show_type:int",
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
                   "addKJCalcInfo", "addWaveWebInfo", "set", "creatBoxSection", "addSection"],
    "ControlPolyLine": ["addPoint", "addVPoint", "addSpecPoint"],
    "BeamGJ": ["setBaseData", "setSection", "addSpecNode", "addNodes", "setInfo", "addStableFactor", "getName",
               "densify", "setConstruction"],
    "TranGeology": ["addVecSoil", "addVecRock"],
    "One_DrillHole": ["addSoilRock"],
    "TranDrillHole": ["addDrillHole", "addPdrillHole"],
    "MRib": ["addData", "addParameters", "addParam"],
    "BridgeModel": ["addControlLine2D", "addControlLine3D", "addControlLinePoints", "addBeamByLine",
                    "addMainCable2D", "addMainCable3D", "addBeam", "addComponent", "addRib", "addRigidArm"],

    "LinearLoad": ["setStartPostion", "setEndPosition", "setLoad"],
    "PointLoad": ["setPosition", "setLoad"],
    "ForcedDisplacement": ["setData"],
    "BoundarySupport": ["setNode", "setFix", "setMix", "setHingedSupport", "setLinkSupport", "setFixedSupport",
                        "setSlidingSupport"],
    "MasterSlaveConstraint": ["setMainNode", "setSlaveNode", "setConstraint"],
    "FreedomRelease": ["setNode", "setFreedom"],
    "BucklingLinearLoad": ["setStartPostion", "setEndPpsition", "setLoad"],
    "BucklingPointLoad": ["setPosition", "setLoad"],
    "BucklingAnalysis": ["addlinearLoad", "addPointLoad"],
    "ElasticConnection": ["setNode1", "setNode2", "setData", "setLinkInfo"],
    "ConstructionJsonInterface": ["setGeneralInfo", "install", "unInstall", "addTendonInstall",
                                  "addBoundarySupport", "addSupport1", "addSupport2", "addSupport3", "addSupport4",
                                  "addMasterSlaveConstraint", "addElasticConnection", "addFreedomRelease",
                                  "addPointLoad", "addLinearLoad", "addForcedDisplacement", "addGradientTemperature",
                                  "setBasketOperation", "setBuckling", "setPreventInfo", "addPreventOverturn",
                                  "addAdjustChain"],

    "VerticalInfluenceLine": ["addBridgeDeck", "addFactor", "setPartialArrange", "setWalkWidth", "setImpactFactor",
                              "setImpactFactorStandMethod", "setImpactFactorStandMethodRailWay"],
    "HorizontalInfluenceLine": ["addBridgeDeck", "addFactor", "addCrowdFactor", "setHorizontalStartPosition",
                                "addHorizontalArrange", "setImpactFactor", "setImpactFactorStandMethod",
                                "setImpactFactorStandMethodRailWay"],
    "MulSecMethod": ["addArran"],
    "InfluenceSurface": ["addBridgeDeck", "setDeckLine", "addArran", "addMulArran", "setLoad", "setImpactFactor",
                         "setImpactFactorStandMethod", "setImpactFactorStandMethodRailWay"],
    "OperationJsonInterface": ["SetGeneralInfo", "addPointLoad", "addLinearLoad", "addForcedDisplacement",
                               "addGradientTemperature", "addVerticalLine", "addHorizontalLine",
                               "addInfluenceSurface", "addReactionForce", "setBuckling", "setSelfShakeData",
                               "addPointMass", "addLinearMass", "setPreventInfo", "addPreventOverturn"],
    "EarthquakeJsonInterface": ["addPointMass", "addLinearMass", "addPointLoad", "addLinearLoad",
                                "addStiffnessFactor", "addBoundarySupport", "addMasterSlave", "addFreedomRelease",
                                "addElasticConnection", "addNonlinear", "addDamping", "addPlasticHinge",
                                "setResponseSpectrum", "addWave", "addTHistory", "addPushover"],
    "KnockAnalysisJsonInterface": ["addPointLoad"],
    "MaterialDefine": ["setRemark", "setFlyash", "setShrinkFactor", "setCreepFactor"],

    "KQ4Model": ["addSection", "setBridgeModel", "addConstruction", "setOperation", "addEarthquake",
                 "addKnockAnalysis",
                 "setGeneralInfo", "setGeologyInfo", "setDrillHoleInfo", "addMatDefine",
                 "addPierInfo", "addSteelBar", "addStiffeningRib", "addTendon"],
    "KQ4Project": ["addModel", "writeJson", "writeJsonAs", "addTLModel"],
    "KQ4ModelGeneral": ["SetCommonItem", "SetConstraints", "SetCalcContent", "SetCalcSetting", "setNonlinearPtr",
                        "addVecSubDiv", "addComponentGroup", "addNodeSet", "addPosComponent"],
    "tendonPW": ["addRefPoint"],
    "tendonItem": ["SetTendon", "addRefPoint", "addTendonLayoutItem", "addTendonConnector"],
    "Tendon": ["addtendon", "addTendonPW", "addVerticalTendonItem", "addTendonMaterial"],
    "stiffeningRibItem": ["addRibItem"],
    "StiffeningRib": ["addShearConnectionItem", "addStiffeningRibList"],
    "steelBarItem": ["addRefPoint", "addLayoutItem"],
    "lengthwaysSteelBarItem": ["SetBase"],
    "lengthwaysSteelSideWayBarItem": ["SetBase", "addSpace"],
    "slopeSteelBarItem": ["SetBase", "addSpace"],
    "SteelBar": ["addLengthwaysSteelBarItem", "addLengthwaysSteelSideWayBarItem", "addSlopeSteelBarItem",
                 "addStirrupSteelItem"],
    "TL_SpecialLoad": ["Set"],
    "TL_DeckLayout": ["Set"],
    "TL_LoadInfo": ["addSpecialLoad", "addDcekLayout", "SetQicheType"],
    "KQ4TLModel": ["SetStructInfo_GG", "SetStructInfo_GJ", "SetStructInfo_PY", "SetStructInfo_GM", "SetItemType"],
}

NOT_CONVERTIBLE = "Unable to convert function return value to a Python type! The signature was"


def members(name):
    return [tuple(item.split(":")) for item in MEMBERS[name].split()]


def every_member(select):
    """(class, member, kind) of every member whose kind select takes."""
    for name in MEMBERS:
        for member, kind in members(name):
            if select(kind):
                yield name, member, kind


ROW_KINDS = {"rows2": ("str", 2), "rows3": ("str", 3), "wave": ("float", 2)}


def row_kind(kind):
    """(item kind, width) of a list of rows, or None."""
    if kind.startswith("[str*"):
        return "str", int(kind[5:-1])
    return ROW_KINDS.get(kind)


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
                    elif kind == "[int]":
                        setattr(obj, member, (1, -2))
                        self.assertEqual(getattr(obj, member), [1, -2])
                        with self.assertRaises(TypeError):
                            setattr(obj, member, [1.5])
                    elif kind.startswith("[str*"):
                        _, width = row_kind(kind)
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
                    elif kind in ("foreign", "foreign+"):
                        if kind == "foreign+":
                            with self.assertRaisesRegex(TypeError, NOT_CONVERTIBLE):
                                getattr(obj, member)
                        else:
                            self.assertEqual(getattr(obj, member), ())
                        setattr(obj, member, [])
                        self.assertEqual(getattr(obj, member), ())
                        with self.assertRaises(TypeError):
                            setattr(obj, member, [1])
                    elif kind == "object":
                        with self.assertRaisesRegex(TypeError, NOT_CONVERTIBLE):
                            getattr(obj, member)
                        for value in (None, 1, S.PositionInfo()):
                            with self.assertRaises(TypeError):
                                setattr(obj, member, value)
                    elif kind == "readonly":
                        self.assertIs(getattr(obj, member), False)
                        with self.assertRaises(AttributeError):
                            setattr(obj, member, True)
                        self.assertIs(getattr(obj, member), False)
                    elif kind == "VectorString":
                        texts = getattr(obj, member)
                        self.assertIs(type(texts), S.VectorString)
                        texts.append("甲")  # refers to the owner's list
                        self.assertEqual(list(getattr(obj, member)), ["甲"])
                        setattr(obj, member, S.VectorString(["a", "b"]))
                        self.assertEqual(list(getattr(obj, member)), ["a", "b"])
                        with self.assertRaises(TypeError):
                            setattr(obj, member, ["c"])
                        self.assertEqual(list(getattr(obj, member)), ["a", "b"])
                    elif kind in ("rows2", "rows3"):
                        width = int(kind[-1])
                        rows = [["a", "甲", "c"][:width], ("d", "e", "f")[:width]]
                        setattr(obj, member, rows)
                        self.assertEqual(getattr(obj, member), [list(r) for r in rows])
                        for bad in ([["a"] * (width + 1)], [["a"] * (width - 1)], [5], [[1] * width]):
                            with self.assertRaises(TypeError):
                                setattr(obj, member, bad)
                        self.assertEqual(getattr(obj, member), [list(r) for r in rows])
                    elif kind == "wave":
                        rows = [[0, 0.5], (0.02, -1)]
                        setattr(obj, member, rows)
                        self.assertEqual(getattr(obj, member), [[0.0, 0.5], [0.02, -1.0]])
                        for bad in ([[1.0, 2.0, 3.0]], [[1.0]], [["a", "b"]], [1.0]):
                            with self.assertRaises(TypeError):
                                setattr(obj, member, bad)
                        self.assertEqual(getattr(obj, member), [[0.0, 0.5], [0.02, -1.0]])
                    elif kind == "pairs":
                        position = S.PositionInfo()
                        position.component = "G1"
                        setattr(obj, member, [(position, 2), [S.PositionInfo(), 0.5]])
                        pairs = getattr(obj, member)
                        self.assertEqual([(type(p), p.component, f) for p, f in pairs],
                                         [(S.PositionInfo, "G1", 2.0), (S.PositionInfo, "", 0.5)])
                        pairs[1][0].node = "N"  # the position refers into the owner
                        self.assertEqual(getattr(obj, member)[1][0].node, "N")
                        with self.assertRaises(TypeError):
                            setattr(obj, member, [(position,)])
                    elif kind.startswith("["):
                        item = getattr(S, kind[1:-1])
                        setattr(obj, member, [item(), item()])
                        items = getattr(obj, member)
                        self.assertIs(type(items), type(S.BeamGJ().nodesInGJ))  # one view type for all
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
        self.assertEqual(S.BeamGJ(name="G2").getName(), "G2")


if __name__ == "__main__":
    unittest.main()
