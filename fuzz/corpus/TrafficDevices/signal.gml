<r><gml:featureMember><f:DeviceId>a</f:DeviceId><f:X1_Y1_Z1>1|2|3</f:X1_Y1_Z1><f:TargetLanes>1,2</f:TargetLanes></gml:featureMember></r>
