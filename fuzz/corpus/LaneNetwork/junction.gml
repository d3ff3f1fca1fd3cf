<dataFeatures>
<gml:featureMember><property name="Traffic_feed">40000</property><fme:Group>g</fme:Group><fme:Lane_no>1</fme:Lane_no><fme:Car_types>Bus:1,SW:2</fme:Car_types><gml:posList>-60 0 0 -20 0 0 30 0 0 90 0 0</gml:posList></gml:featureMember>
<gml:featureMember><fme:Group>g</fme:Group><fme:Lane_no>2</fme:Lane_no><fme:Lane_id>b</fme:Lane_id><gml:posList>-60,3,0 30,3,0 90,3,0</gml:posList></gml:featureMember>
<gml:featureMember><fme:Traffic_feed>30000</fme:Traffic_feed><fme:Speed>30</fme:Speed><fme:Unprivileged>true</fme:Unprivileged><gml:posList>30 -40 0 30 0 0</gml:posList></gml:featureMember>
</dataFeatures>
